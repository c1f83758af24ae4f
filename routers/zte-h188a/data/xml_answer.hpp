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
// callers decode the fields that carry user text). A malformed answer yields what was parsed
// before the fault.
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
  [[nodiscard]] std::optional<Instance> firstInstance() const;
  // The instances inside the first element named objectName (none found: empty).
  [[nodiscard]] std::vector<Instance> instancesOf(std::string_view objectName) const;
  // The first `Instance` that follows the start of the first element named objectName, inside
  // it or after it.
  [[nodiscard]] std::optional<Instance> firstInstanceAfter(std::string_view objectName) const;

 private:
  struct Document;
  std::unique_ptr<Document> document_;
};

// Shorthands over a text, for answers read only once.
Params parseParams(std::string_view text);
std::vector<Params> parseInstances(std::string_view text);
std::optional<Params> firstInstance(std::string_view text);
std::vector<Params> instancesOf(std::string_view text, std::string_view objectName);

// The same map with prefix removed from every name that starts with it.
Params stripPrefix(const Params& params, std::string_view prefix);

// The value of the first name whose value is not empty, else the empty text.
std::string firstNonEmpty(const Params& params, std::initializer_list<std::string_view> names);

// The value of name when present and not empty, else fallback.
std::string valueOr(const Params& params, std::string_view name, std::string_view fallback);

// The value of name when present and not empty, else none.
std::optional<std::string> nonEmptyValue(const Params& params, std::string_view name);

// Whether the value of name is the router's "1".
bool isOne(const Params& params, std::string_view name);

}  // namespace quorvel::router::h188a
