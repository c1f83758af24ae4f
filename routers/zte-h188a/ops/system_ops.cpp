/*
 * Reads and changes the router's system settings: DSL line status, firmware identity, web idle
 * timeout, SNTP, reboot and the admin password. Each operation primes its menu section first. It
 * then either fetches an admin data page and hands it to a pure reader, or posts a form keyed by
 * the section's token. The readers turn raw parameter strings into records, scaling the integers
 * the router stores. Reboot ends the session but keeps the credentials; a successful password
 * change ends the session and forgets them.
 */
#include "routers/zte-h188a/ops/system_ops.hpp"

#include <cmath>

#include "routers/common/entities.hpp"
#include "routers/zte-h188a/data/numbers.hpp"
#include "routers/zte-h188a/ops/random_mode.hpp"
#include "routers/zte-h188a/ops/text_rules.hpp"
#include "routers/zte-h188a/session/form_pairs.hpp"
#include "routers/zte-h188a/session/router_link.hpp"

namespace quorvel::router::h188a::ops {

namespace {

// Five NTP slots are always read and always written back, with empty slots as empty strings.
constexpr std::size_t kNtpServerSlots = 5;
constexpr std::string_view kAccountTag = "devauth_accountmgr_lua.lua";

std::optional<std::int64_t> integer_of(const Params& params, std::string_view name) {
  return parse_integer(value_or(params, name, ""));
}

// kbit/s to Mbit/s, rounded half up as the router's own page shows it.
std::optional<std::int64_t> megabits(const Params& params, std::string_view name) {
  // A missing or non-integer value gives no rate. For example, 16384 kbit/s gives 16.384 + 0.5,
  // floored to 16; 16500 gives 17.
  const auto kilobits = integer_of(params, name);
  if (!kilobits) return std::nullopt;
  return static_cast<std::int64_t>(std::floor(static_cast<double>(*kilobits) / 1000.0 + 0.5));
}

std::optional<double> tenths(const Params& params, std::string_view name) {
  const auto value = integer_of(params, name);
  if (!value) return std::nullopt;
  // The router stores these in tenths: 65 gives 6.5.
  return static_cast<double>(*value) / 10.0;
}

std::string decoded_first(const Params& params, std::initializer_list<std::string_view> names) {
  // The names are tried in order. Only the first non-empty value is entity-decoded.
  return decode_entities(first_non_empty(params, names));
}

}  // namespace

DslInfo read_dsl_info(std::string_view answer) {
  DslInfo info;
  const auto line = XmlAnswer(answer).first_instance_after("OBJ_DSLINTERFACE_ID");
  // Without a DSL interface instance, every field keeps its default.
  if (!line) return info;
  const Params& p = line->params;
  info.lineStatus = non_empty_value(p, "Status");
  info.downstreamMbps = megabits(p, "Downstream_current_rate");
  info.upstreamMbps = megabits(p, "Upstream_current_rate");
  info.downstreamMaxMbps = megabits(p, "Downstream_max_rate");
  info.upstreamMaxMbps = megabits(p, "Upstream_max_rate");
  info.snrMargin = tenths(p, "Downstream_noise_margin");
  info.snrMarginUp = tenths(p, "Upstream_noise_margin");
  info.attenuationDown = tenths(p, "Downstream_attenuation");
  info.attenuationUp = tenths(p, "Upstream_attenuation");
  info.powerDown = tenths(p, "Downstream_power");
  info.powerUp = tenths(p, "Upstream_power");
  // Taken as the raw integer, with no conversion.
  info.uptime = integer_of(p, "Showtime_start");
  info.crcErrorsDown = integer_of(p, "DownCrc_errors");
  info.crcErrorsUp = integer_of(p, "UpCrc_errors");
  info.fecErrors = integer_of(p, "Fec_errors");
  info.linkRetrains = integer_of(p, "Link_retrain");
  info.mode = non_empty_value(p, "Module_type");
  info.profile = non_empty_value(p, "CurrentProfile");
  return info;
}

FirmwareInfo read_firmware_info(const Params& device) {
  FirmwareInfo info;
  // Each field tries newer names before older ones, e.g. ModelName, then DeviceType, then
  // ProductClass.
  info.deviceType = decoded_first(device, {"ModelName", "DeviceType", "ProductClass"});
  info.serialNumber = decoded_first(device, {"SerialNumber", "DeviceSerialNo"});
  info.hardwareVersion = decoded_first(device, {"HardwareVer", "HardwareVersion"});
  info.softwareVersion = decoded_first(device, {"SoftwareVer", "SoftwareVersion"});
  info.bootVersion = decoded_first(device, {"BootVer", "BootVersion"});
  return info;
}

int read_idle_timeout(std::string_view answer) {
  const auto first = first_instance(answer);
  // A missing instance, a missing Timeout, or a value that does not fit an int all give 5.
  return int_or(first ? value_or(*first, "Timeout", "5") : "5", 5);
}

SntpConfig read_sntp_config(std::string_view answer) {
  const auto first = first_instance(answer);
  // The prefix is stripped so that names such as "OBJ_SNTP_ID.NtpServer1" read as "NtpServer1".
  // Without an instance every value falls to its default.
  const Params p = first ? strip_prefix(*first, "OBJ_SNTP_ID.") : Params{};
  SntpConfig config;
  for (std::size_t slot = 1; slot <= kNtpServerSlots; ++slot) {
    config.ntpServers.push_back(value_or(p, "NtpServer" + std::to_string(slot), ""));
  }
  config.zoneIndex = int_or(value_or(p, "ZoneIndex", ""), 0);
  // An absent or unparsable interval becomes 86400 seconds. An absent ZoneIndex becomes 0.
  config.pollIntervalSec = integer_or(value_or(p, "PollTimeInterval", ""), 86400);
  config.currentLocalTime = value_or(p, "CurrentLocalTime", "");
  config.dscp = value_or(p, "Dscp", "");
  config.daylightSaving = is_one(p, "DaylightSavingsUsed");
  return config;
}

FormPairs sntp_form(const SntpConfig& config) {
  FormPairs pairs{{"IF_ACTION", "Apply"},
                  {"OBJ_SNTP_ID._OBJ_InstID", "IGD"},
                  {"OBJ_SNTP_ID.CurrentLocalTime", config.currentLocalTime},
                  {"OBJ_SNTP_ID.ZoneIndex", std::to_string(config.zoneIndex)}};
  // Fewer than five servers are padded with empty slots, and servers past the fifth are dropped.
  for (std::size_t slot = 0; slot < kNtpServerSlots; ++slot) {
    pairs.emplace_back("OBJ_SNTP_ID.NtpServer" + std::to_string(slot + 1),
                       slot < config.ntpServers.size() ? config.ntpServers[slot] : "");
  }
  pairs.emplace_back("OBJ_SNTP_ID.PollTimeInterval", std::to_string(config.pollIntervalSec));
  // An absent Dscp is sent as an empty value.
  pairs.emplace_back("OBJ_SNTP_ID.Dscp", config.dscp.value_or(""));
  return pairs;
}

DslInfo getDslInfo(H188aSession& session) {
  (void)session.prime_menu_section("dslWanStatus");
  return read_dsl_info(session.fetch_admin_data("dsl_interface_status_lua.lua"));
}

FirmwareInfo getFirmwareInfo(H188aSession& session) {
  (void)session.prime_menu_section("statusMgr");
  const auto device = first_instance(session.fetch_admin_data("devmgr_statusmgr_lua.lua"));
  // A page with no instance has no device parameters to read, so it counts as unreadable.
  if (!device)
    throw OperationFailedException(FailureKind::unreadable,
                                   "getFirmwareInfo: no instance in response");
  return read_firmware_info(*device);
}

void rebootRouter(H188aSession& session) {
  // The restart form is keyed by this section's token, so an empty token stops before posting.
  const std::string token = session.prime_menu_section("rebootAndReset");
  if (token.empty()) throw OperationFailedException("rebootRouter: no session token");
  // Every exception from the post is swallowed, and the session is dropped either way.
  try {
    // The router may restart before it answers: the outcome of this post tells nothing.
    (void)session.post_admin_form(
        "devmgr_restartmgr_lua.lua",
        encode_form_pairs({{"IF_ACTION", "Restart"}, {"_sessionTOKEN", token}}), kShortTimeoutMs);
  } catch (const std::exception&) {
  }
  // Only the session is dropped; the kept credentials stay for the next sign-in.
  session.drop_session();
}

int getIdleTimeout(H188aSession& session) {
  (void)session.prime_menu_section("loginTimeoutMgr");
  return read_idle_timeout(session.fetch_admin_data("web_login_timeout_lua.lua"));
}

void setIdleTimeout(H188aSession& session, int minutes) {
  // Zero and negative values are rejected before any request is made.
  if (minutes < 1)
    throw OperationFailedException::invalid("minutes", "setIdleTimeout: minutes must be \u2265 1");
  (void)session.apply_post("loginTimeoutMgr", "web_login_timeout_lua.lua",
                           {{"IF_ACTION", "Apply"},
                            {"Timeout", std::to_string(minutes)},
                            {"Btn_cancel_LoginTimeout", ""},
                            {"Btn_apply_LoginTimeout", ""}});
}

SntpConfig getSntpConfig(H188aSession& session) {
  (void)session.prime_menu_section("sntpMenu");
  return read_sntp_config(session.fetch_admin_data("sntp_m.lua"));
}

void setSntpConfig(H188aSession& session, const SntpConfig& config) {
  (void)session.apply_post("sntpMenu", "sntp_m.lua", sntp_form(config));
}

void changeAdminPassword(H188aSession& session, const std::string& oldPassword,
                         const std::string& newPassword) {
  if (newPassword.empty())
    throw OperationFailedException::invalid("newPassword",
                                            "changeAdminPassword: new password empty");
  // The page is primed before sealing, so the token is already in hand when the form is built.
  const std::string token = session.prime_menu_section("accountMgr");
  if (token.empty()) throw OperationFailedException("changeAdminPassword: prime failed");
  // Both passwords share one set of seeds. ciphertexts[0] is the old password and ciphertexts[1]
  // the new one, in the order passed.
  const auto secrets = seal_in_random_mode({oldPassword, newPassword}, "changeAdminPassword");
  // Without a signed-in user, the account is assumed to be "admin".
  const std::string user = session.signed_in_user().value_or("admin");
  const FormPairs pairs{
      {"IF_ACTION", "Apply"},
      {"_InstID", user},
      {"Right", "admin"},
      {"Username", user},
      {"Password", secrets.ciphertexts[0]},
      {"FakePasPassword", ""},
      {"NewPassword", secrets.ciphertexts[1]},
      {"FakePasNewPassword", ""},
      {"FakePasNewConfirmPassword", ""},
      {"Btn_cancel_AccountManag", ""},
      {"Btn_apply_AccountManag", ""},
      {"encode", secrets.encode},
      {"_sessionTOKEN", token},
  };
  try {
    (void)session.apply_post_raw(kAccountTag, pairs);
  } catch (const OperationFailedException& error) {
    // A refusal by error id is the router rejecting the old password.
    if (error.kind() == FailureKind::refused && error.code()) {
      throw InvalidCredentialsException("Old admin password rejected");
    }
    throw;
  }
  // This is reached only when the post succeeded.
  session.drop_session_and_credentials();
}

}  // namespace quorvel::router::h188a::ops
