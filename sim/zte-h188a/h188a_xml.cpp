/*
 * Writes the simulated router's XML answers. A caller chains success or error, then object or
 * param calls, onto one XmlAnswer and reads the text with str, which wraps the root element around
 * it. Each call appends to body_, so the order of the calls is the order in the answer.
 */
#include "sim/zte-h188a/h188a_xml.hpp"

namespace quorvel::sim::h188a {

std::string xml_escape(std::string_view text) {
  std::string out;
  // Reserving the input size covers text with no escapes; each escape grows the string past it.
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

XmlAnswer& XmlAnswer::success() {
  body_ +=
      "<IF_ERRORSTR>SUCC</IF_ERRORSTR><IF_ERRORPARAM>SUCC</IF_ERRORPARAM>"
      "<IF_ERRORTYPE>SUCC</IF_ERRORTYPE><IF_ERRORID>0</IF_ERRORID>\n";
  return *this;
}

XmlAnswer& XmlAnswer::error(int error_id, std::string_view type, std::string_view param,
                            std::string_view message) {
  body_ += "<IF_ERRORSTR>" + xml_escape(message) + "</IF_ERRORSTR><IF_ERRORPARAM>" +
           xml_escape(param) + "</IF_ERRORPARAM><IF_ERRORTYPE>" + xml_escape(type) +
           "</IF_ERRORTYPE><IF_ERRORID>" + std::to_string(error_id) + "</IF_ERRORID>\n";
  return *this;
}

XmlAnswer& XmlAnswer::object(std::string_view name, const std::vector<Params>& instances) {
  body_ += "<" + std::string(name) + ">\n";
  for (const auto& instance : instances) {
    body_ += "<Instance>\n";
    for (const auto& [key, value] : instance) {
      body_ += "<ParaName>" + xml_escape(key) + "</ParaName>\n<ParaValue>" +
               (raw_values_ ? value : xml_escape(value)) + "</ParaValue>\n";
    }
    body_ += "</Instance>\n";
  }
  body_ += "</" + std::string(name) + ">\n";
  return *this;
}

XmlAnswer& XmlAnswer::param(std::string_view name, std::string_view value) {
  body_ += "<ParaName>" + xml_escape(name) + "</ParaName><ParaValue>" + xml_escape(value) +
           "</ParaValue>\n";
  return *this;
}

std::string XmlAnswer::str() const {
  return "<ajax_response_xml_root>" + body_ + "</ajax_response_xml_root>";
}

Params with_prefix(const std::string& prefix, const Params& params) {
  Params out;
  out.reserve(params.size());
  // Order and values are kept and only names change, so "Enable" under "OBJ_SNTP_ID." becomes
  // "OBJ_SNTP_ID.Enable".
  for (const auto& [key, value] : params) out.emplace_back(prefix + key, value);
  return out;
}

}  // namespace quorvel::sim::h188a
