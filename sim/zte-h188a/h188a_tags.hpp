#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/common/form_codec.hpp"
#include "sim/zte-h188a/h188a_crypto.hpp"
#include "sim/zte-h188a/h188a_state.hpp"
#include "sim/zte-h188a/h188a_xml.hpp"

namespace quorvel::sim::h188a {

// The router's IF_ERRORID values. 0 is success; the session-level refusals are negative and
// the field-level ones positive, each with its IF_ERRORTYPE word.
namespace error_id {
inline constexpr int kSessionTimeout = -1;  // "SessionTimeout"
inline constexpr int kTokenMismatch = -2;   // "SessionTokenErr": _sessionTOKEN is not the page's
inline constexpr int kCheckMismatch = -3;   // "CheckErr": Check header is not SHA-256 of the body
inline constexpr int kInvalidValue = 1;     // "ParaErr": IF_ERRORPARAM names the field
inline constexpr int kNotFound = 2;         // "InstNotExist"
inline constexpr int kConflict = 3;         // "InstConflict": duplicate or overlapping entry
inline constexpr int kTableFull = 4;        // "InstFull"
inline constexpr int kWrongPassword = 5;    // "PasswordErr": old admin password rejected
inline constexpr int kUnknownAction = 6;    // "ActionErr": IF_ACTION not offered by this form
}  // namespace error_id

// An object class and its instances, as one element of an answer.
struct XmlObject {
  std::string name;
  std::vector<Params> instances;
};

struct PostContext {
  const FormPairs& form;
  const std::string& page_token;  // the token the post carried, already checked
  const RsaKeyPair& rsa;
  const std::string& username;  // the signed-in administrator
};

struct PostOutcome {
  int error_id = 0;
  std::string error_type;
  std::string error_param;
  std::string error_message;
  // When set, the answer carries these objects instead of the tag's current data.
  std::optional<std::vector<XmlObject>> answer_objects;
  bool ends_session = false;  // the admin session is signed out after answering
  bool reboots = false;       // every session ends; the router restarts

  static PostOutcome ok() { return {}; }
  static PostOutcome refuse(int id, std::string type, std::string param, std::string message);
  static PostOutcome invalid(const std::string& param);
  static PostOutcome not_found(const std::string& param);
  static PostOutcome conflict(const std::string& param);
  static PostOutcome full(const std::string& param);
  static PostOutcome unknown_action(const std::string& action);
};

// One data tag: its type ("menuData" or "hiddenData"), how it reads and, when writable, how it
// applies a form. Read-only tags answer a post with 404, write-only tags a read likewise. A tag
// whose figures live on their own (the DSL line) moves them on after each answered read.
struct TagHandler {
  std::string type;
  std::string tag;
  std::function<std::vector<XmlObject>(const H188aState&, const FormPairs& query)> read;
  std::function<PostOutcome(H188aState&, const PostContext&)> post;
  std::function<void(H188aState&)> after_read = nullptr;
};

// The random-mode field cipher key of a form: its `encode` field is "digits+digits" sealed to
// the firmware's RSA key. None when the field is missing or does not unseal to that shape.
std::optional<FieldCipherKey> unseal_random_key(const PostContext& ctx);

// The value of a field, empty when absent.
std::string field(const FormPairs& form, std::string_view name);

std::vector<TagHandler> wifi_tag_handlers();
std::vector<TagHandler> lan_tag_handlers();
std::vector<TagHandler> system_tag_handlers();
std::vector<TagHandler> firewall_tag_handlers();

// The menu sections whose pages hand out page tokens.
const std::vector<std::string>& menu_sections();

// A new instance id: prefix followed by one more than the highest number already used.
template <typename Entry>
std::string next_instance_id(const std::vector<Entry>& entries, const std::string& prefix) {
  long highest = 0;
  for (const auto& entry : entries) {
    if (entry.inst_id.rfind(prefix, 0) != 0) continue;
    try {
      highest = std::max(highest, std::stol(entry.inst_id.substr(prefix.size())));
    } catch (const std::exception&) {
    }
  }
  return prefix + std::to_string(highest + 1);
}

}  // namespace quorvel::sim::h188a
