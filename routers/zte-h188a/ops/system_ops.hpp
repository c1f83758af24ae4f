#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "routers/common/form_encoding.hpp"
#include "routers/contract/records.hpp"
#include "routers/zte-h188a/data/xml_answer.hpp"
#include "routers/zte-h188a/session/h188a_session.hpp"

namespace quorvel::router::h188a::ops {

DslInfo getDslInfo(H188aSession& session);
FirmwareInfo getFirmwareInfo(H188aSession& session);
// Asks the router to restart and counts the session as ended; the kept credentials stay, so the
// next operation signs in again.
void rebootRouter(H188aSession& session);
int getIdleTimeout(H188aSession& session);
void setIdleTimeout(H188aSession& session, int minutes);
SntpConfig getSntpConfig(H188aSession& session);
void setSntpConfig(H188aSession& session, const SntpConfig& config);
// On success the session ends and the kept credentials are forgotten; a refusal of the old
// password fails with InvalidCredentialsException "Old admin password rejected".
void changeAdminPassword(H188aSession& session, const std::string& oldPassword,
                         const std::string& newPassword);

// Pure halves.
[[nodiscard]] DslInfo read_dsl_info(std::string_view answer);
[[nodiscard]] FirmwareInfo read_firmware_info(const Params& device);
[[nodiscard]] int read_idle_timeout(std::string_view answer);
[[nodiscard]] SntpConfig read_sntp_config(std::string_view answer);
[[nodiscard]] FormPairs sntp_form(const SntpConfig& config);

}  // namespace quorvel::router::h188a::ops
