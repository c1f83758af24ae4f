/*
 * Builds refusal outcomes for form posts, each pairing a numeric IF_ERRORID with its error word,
 * the offending field and a message. Also recovers the random-mode field cipher key from a form's
 * sealed `encode` field, reads form fields with an empty default, and lists the menu sections.
 * Every refusal helper funnels into refuse, so each refusal leaves answer_objects unset and
 * ends_session and reboots false.
 */
#include "sim/zte-h188a/h188a_tags.hpp"

#include <algorithm>

namespace quorvel::sim::h188a {

PostOutcome PostOutcome::refuse(int id, std::string type, std::string param, std::string message) {
  PostOutcome outcome;
  outcome.error_id = id;
  outcome.error_type = std::move(type);
  outcome.error_param = std::move(param);
  outcome.error_message = std::move(message);
  return outcome;
}

// The message names the field, e.g. invalid("Week") reads "Invalid value of Week".
PostOutcome PostOutcome::invalid(const std::string& param) {
  return refuse(error_id::kInvalidValue, "ParaErr", param, "Invalid value of " + param);
}

PostOutcome PostOutcome::not_found(const std::string& param) {
  return refuse(error_id::kNotFound, "InstNotExist", param, "The instance does not exist");
}

PostOutcome PostOutcome::conflict(const std::string& param) {
  return refuse(error_id::kConflict, "InstConflict", param,
                "The entry conflicts with an existing entry");
}

PostOutcome PostOutcome::full(const std::string& param) {
  return refuse(error_id::kTableFull, "InstFull", param,
                "The maximum number of entries is reached");
}

PostOutcome PostOutcome::unknown_action(const std::string& action) {
  return refuse(error_id::kUnknownAction, "ActionErr", "IF_ACTION", "Unsupported action " + action);
}

std::optional<FieldCipherKey> unseal_random_key(const PostContext& ctx) {
  const auto sealed = form_value(ctx.form, "encode");
  if (!sealed) return std::nullopt;
  const auto seeds = ctx.rsa.decrypt_base64(*sealed);
  if (!seeds) return std::nullopt;
  // Only the first '+' splits: "123+456" gives key "123" and iv "456", while "1+2+3" leaves iv
  // "2+3", which fails the digit check below.
  const size_t plus = seeds->find('+');
  if (plus == std::string::npos) return std::nullopt;
  const std::string rand_key = seeds->substr(0, plus);
  const std::string rand_iv = seeds->substr(plus + 1);
  // An empty half is refused too, so "123+" or "+456" yields none.
  const auto digits = [](const std::string& t) {
    return !t.empty() &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(rand_key) || !digits(rand_iv)) return std::nullopt;
  return random_cipher_key(rand_key, rand_iv);
}

std::string field(const FormPairs& form, std::string_view name) {
  return form_value(form, name).value_or("");
}

const std::vector<std::string>& menu_sections() {
  // Built once on the first call; the returned reference stays valid for the rest of the program.
  static const std::vector<std::string> sections = {
      "statusMgr",    "wlanBasic",          "wlanbandsteer",
      "wps",          "lanMgrIpv4",         "dns",
      "dslWanStatus", "rebootAndReset",     "loginTimeoutMgr",
      "sntpMenu",     "accountMgr",         "wlanAdvanced",
      "parentCtrl",   "portForwardingMenu", "dmzMenu",
      "upnp",         "ipv6Switch"};
  return sections;
}

}  // namespace quorvel::sim::h188a
