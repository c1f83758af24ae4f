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

constexpr std::size_t kNtpServerSlots = 5;
constexpr std::string_view kAccountTag = "devauth_accountmgr_lua.lua";

std::optional<std::int64_t> integerOf(const Params& params, std::string_view name) {
  return parseInteger(valueOr(params, name, ""));
}

// kbit/s to Mbit/s, rounded half up as the router's own page shows it.
std::optional<std::int64_t> megabits(const Params& params, std::string_view name) {
  const auto kilobits = integerOf(params, name);
  if (!kilobits) return std::nullopt;
  return static_cast<std::int64_t>(std::floor(static_cast<double>(*kilobits) / 1000.0 + 0.5));
}

std::optional<double> tenths(const Params& params, std::string_view name) {
  const auto value = integerOf(params, name);
  if (!value) return std::nullopt;
  return static_cast<double>(*value) / 10.0;
}

std::string decodedFirst(const Params& params, std::initializer_list<std::string_view> names) {
  return decode_entities(firstNonEmpty(params, names));
}

}  // namespace

DslInfo readDslInfo(std::string_view answer) {
  DslInfo info;
  const auto line = XmlAnswer(answer).firstInstanceAfter("OBJ_DSLINTERFACE_ID");
  if (!line) return info;
  const Params& p = line->params;
  info.lineStatus = nonEmptyValue(p, "Status");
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
  info.uptime = integerOf(p, "Showtime_start");
  info.crcErrorsDown = integerOf(p, "DownCrc_errors");
  info.crcErrorsUp = integerOf(p, "UpCrc_errors");
  info.fecErrors = integerOf(p, "Fec_errors");
  info.linkRetrains = integerOf(p, "Link_retrain");
  info.mode = nonEmptyValue(p, "Module_type");
  info.profile = nonEmptyValue(p, "CurrentProfile");
  return info;
}

FirmwareInfo readFirmwareInfo(const Params& device) {
  FirmwareInfo info;
  info.deviceType = decodedFirst(device, {"ModelName", "DeviceType", "ProductClass"});
  info.serialNumber = decodedFirst(device, {"SerialNumber", "DeviceSerialNo"});
  info.hardwareVersion = decodedFirst(device, {"HardwareVer", "HardwareVersion"});
  info.softwareVersion = decodedFirst(device, {"SoftwareVer", "SoftwareVersion"});
  info.bootVersion = decodedFirst(device, {"BootVer", "BootVersion"});
  return info;
}

int readIdleTimeout(std::string_view answer) {
  const auto first = firstInstance(answer);
  return intOr(first ? valueOr(*first, "Timeout", "5") : "5", 5);
}

SntpConfig readSntpConfig(std::string_view answer) {
  const auto first = firstInstance(answer);
  const Params p = first ? stripPrefix(*first, "OBJ_SNTP_ID.") : Params{};
  SntpConfig config;
  for (std::size_t slot = 1; slot <= kNtpServerSlots; ++slot) {
    config.ntpServers.push_back(valueOr(p, "NtpServer" + std::to_string(slot), ""));
  }
  config.zoneIndex = intOr(valueOr(p, "ZoneIndex", ""), 0);
  config.pollIntervalSec = integerOr(valueOr(p, "PollTimeInterval", ""), 86400);
  config.currentLocalTime = valueOr(p, "CurrentLocalTime", "");
  config.dscp = valueOr(p, "Dscp", "");
  config.daylightSaving = isOne(p, "DaylightSavingsUsed");
  return config;
}

FormPairs sntpForm(const SntpConfig& config) {
  FormPairs pairs{{"IF_ACTION", "Apply"},
                  {"OBJ_SNTP_ID._OBJ_InstID", "IGD"},
                  {"OBJ_SNTP_ID.CurrentLocalTime", config.currentLocalTime},
                  {"OBJ_SNTP_ID.ZoneIndex", std::to_string(config.zoneIndex)}};
  for (std::size_t slot = 0; slot < kNtpServerSlots; ++slot) {
    pairs.emplace_back("OBJ_SNTP_ID.NtpServer" + std::to_string(slot + 1),
                       slot < config.ntpServers.size() ? config.ntpServers[slot] : "");
  }
  pairs.emplace_back("OBJ_SNTP_ID.PollTimeInterval", std::to_string(config.pollIntervalSec));
  pairs.emplace_back("OBJ_SNTP_ID.Dscp", config.dscp.value_or(""));
  return pairs;
}

DslInfo getDslInfo(H188aSession& session) {
  (void)session.primeMenuSection("dslWanStatus");
  return readDslInfo(session.fetchAdminData("dsl_interface_status_lua.lua"));
}

FirmwareInfo getFirmwareInfo(H188aSession& session) {
  (void)session.primeMenuSection("statusMgr");
  const auto device = firstInstance(session.fetchAdminData("devmgr_statusmgr_lua.lua"));
  if (!device) throw OperationFailedException("getFirmwareInfo: no instance in response");
  return readFirmwareInfo(*device);
}

void rebootRouter(H188aSession& session) {
  const std::string token = session.primeMenuSection("rebootAndReset");
  if (token.empty()) throw OperationFailedException("rebootRouter: no session token");
  try {
    // The router may restart before it answers: the outcome of this post tells nothing.
    (void)session.postAdminForm(
        "devmgr_restartmgr_lua.lua",
        encodeFormPairs({{"IF_ACTION", "Restart"}, {"_sessionTOKEN", token}}), kShortTimeoutMs);
  } catch (const std::exception&) {
  }
  session.dropSession();
}

int getIdleTimeout(H188aSession& session) {
  (void)session.primeMenuSection("loginTimeoutMgr");
  return readIdleTimeout(session.fetchAdminData("web_login_timeout_lua.lua"));
}

void setIdleTimeout(H188aSession& session, int minutes) {
  if (minutes < 1) throw OperationFailedException("setIdleTimeout: minutes must be \u2265 1");
  (void)session.applyPost("loginTimeoutMgr", "web_login_timeout_lua.lua",
                          {{"IF_ACTION", "Apply"},
                           {"Timeout", std::to_string(minutes)},
                           {"Btn_cancel_LoginTimeout", ""},
                           {"Btn_apply_LoginTimeout", ""}});
}

SntpConfig getSntpConfig(H188aSession& session) {
  (void)session.primeMenuSection("sntpMenu");
  return readSntpConfig(session.fetchAdminData("sntp_m.lua"));
}

void setSntpConfig(H188aSession& session, const SntpConfig& config) {
  (void)session.applyPost("sntpMenu", "sntp_m.lua", sntpForm(config));
}

void changeAdminPassword(H188aSession& session, const std::string& oldPassword,
                         const std::string& newPassword) {
  if (newPassword.empty())
    throw OperationFailedException("changeAdminPassword: new password empty");
  const std::string token = session.primeMenuSection("accountMgr");
  if (token.empty()) throw OperationFailedException("changeAdminPassword: prime failed");
  const auto secrets = sealInRandomMode({oldPassword, newPassword}, "changeAdminPassword");
  const std::string user = session.signedInUser().value_or("admin");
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
    (void)session.applyPostRaw(kAccountTag, pairs);
  } catch (const OperationFailedException& error) {
    // A refusal by error id is the router rejecting the old password.
    const std::string refusedById =
        "applyPostRaw(" + std::string(kAccountTag) + "): rejected errId=";
    if (std::string_view(error.what()).starts_with(refusedById)) {
      throw InvalidCredentialsException("Old admin password rejected");
    }
    throw;
  }
  session.dropSessionAndCredentials();
}

}  // namespace quorvel::router::h188a::ops
