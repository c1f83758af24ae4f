#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvel::sim::h188a {

// One object instance: its parameters in the router's order.
using Params = std::vector<std::pair<std::string, std::string>>;

// Escapes a value for the router's XML: & < > " and ' become character references.
std::string xml_escape(std::string_view text);

// Builds an answer rooted at ajax_response_xml_root the way the router writes them: the error
// block first, then one element per object class holding Instance elements of
// ParaName/ParaValue pairs.
class XmlAnswer {
 public:
  // raw_values: parameter values are written as they are, unescaped, as some firmware builds do.
  explicit XmlAnswer(bool raw_values = false) : raw_values_(raw_values) {}
  // The error block of a successful read or write: IF_ERRORSTR/PARAM/TYPE "SUCC", IF_ERRORID 0.
  XmlAnswer& success();
  // The error block of a refused write. Texts never read "SUCC" here.
  XmlAnswer& error(int error_id, std::string_view type, std::string_view param,
                   std::string_view message);
  XmlAnswer& object(std::string_view name, const std::vector<Params>& instances);
  // Appends a bare parameter pair outside any object (the router's GetPassword answer).
  XmlAnswer& param(std::string_view name, std::string_view value);
  std::string str() const;

 private:
  bool raw_values_ = false;
  std::string body_;
};

// Prefixes every parameter name with prefix (the "OBJ_SNTP_ID." form of some classes).
Params with_prefix(const std::string& prefix, const Params& params);

}  // namespace quorvel::sim::h188a
