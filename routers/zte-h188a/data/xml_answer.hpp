#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::router::h188a {

// Parameter name → value of one object instance (or of a whole answer), both trimmed.
using Params = std::map<std::string, std::string, std::less<>>;

// One `Instance` element: its parameter pairs and the attributes of its tag.
struct Instance {
  Params params;
  Params attributes;
};

// A router data answer: an XML document rooted at `ajax_response_xml_root` whose object classes
// (`OBJ_…_ID` elements) hold `Instance` elements, each a flat run of `ParaName`/`ParaValue`
// pairs. Values are kept as the router wrote them (character references are not expanded here;
// callers decode the fields that carry user text). A "<" the router left unescaped inside a pair's
// text is read as if it had been escaped ("&lt;"), so the pairs after it are kept. Any other
// malformed answer yields what was parsed before the fault.
class XmlAnswer {
 public:
  explicit XmlAnswer(std::string_view text);
  ~XmlAnswer();
  XmlAnswer(XmlAnswer&&) noexcept;
  XmlAnswer& operator=(XmlAnswer&&) noexcept;

  // Every pair of the answer, a later name overwriting an earlier one.
  [[nodiscard]] Params params() const;
  // Every `Instance` element in document order.
  [[nodiscard]] std::vector<Instance> instances() const;
  [[nodiscard]] std::optional<Instance> first_instance() const;
  // The instances inside the first element named object_name (none found: empty).
  [[nodiscard]] std::vector<Instance> instances_of(std::string_view object_name) const;
  // The first `Instance` that follows the start of the first element named object_name, inside
  // it or after it.
  [[nodiscard]] std::optional<Instance> first_instance_after(std::string_view object_name) const;

 private:
  struct Document;
  std::unique_ptr<Document> document_;
};

// Shorthands over a text, for answers read only once.
Params parse_params(std::string_view text);
std::vector<Params> parse_instances(std::string_view text);
std::optional<Params> first_instance(std::string_view text);
std::vector<Params> instances_of(std::string_view text, std::string_view object_name);

// The same map with prefix removed from every name that starts with it.
Params strip_prefix(const Params& params, std::string_view prefix);

// The value of the first name whose value is not empty, else the empty text.
std::string first_non_empty(const Params& params, std::initializer_list<std::string_view> names);

// The value of name when present and not empty, else fallback.
std::string value_or(const Params& params, std::string_view name, std::string_view fallback);

// The value of name when present and not empty, else none.
std::optional<std::string> non_empty_value(const Params& params, std::string_view name);

// Whether the value of name is the router's "1".
bool is_one(const Params& params, std::string_view name);

}  // namespace quorvel::router::h188a
