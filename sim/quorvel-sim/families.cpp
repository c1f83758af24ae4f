/*
 * Builds the table of router families that quorvel-sim can start, and the two lookups over it.
 * Each row holds a pointer to a launch instantiation, which constructs a LaunchedRouter wrapper.
 * The wrapper's constructor fills the family's options from the shared LaunchOptions through
 * common_options, then starts its simulator, so any router that is returned is already listening.
 * find_family and known_families walk the same static table, and main treats its first row as the
 * default family.
 */
#include "sim/quorvel-sim/families.hpp"

#include <algorithm>
#include <stdexcept>

#include "sim/huawei-hg6xx/hg6xx_simulator.hpp"
#include "sim/huawei-hg8145/hg8145_simulator.hpp"
#include "sim/openwrt-luci/luci_simulator.hpp"
#include "sim/zte-fxxx/fseries_simulator.hpp"
#include "sim/zte-h188a/h188a_simulator.hpp"

namespace quorvel::sim {

namespace {

// A family's options with the command line's members that every simulator carries under the
// same names; what only one family has is set by its launcher.
template <class Options>
Options common_options(const LaunchOptions& launch) {
  // Members not copied here keep the defaults that the Options type gives them, until a family's
  // launcher sets them.
  Options options;
  options.bind_address = launch.bind_address;
  options.port = launch.port;
  options.use_tls = launch.use_tls;
  options.allow_non_loopback = launch.allow_non_loopback;
  options.username = launch.username;
  options.password = launch.password;
  options.reboot_downtime = launch.reboot_downtime;
  options.control_port = launch.control_port;
  return options;
}

class LaunchedH188a final : public LaunchedRouter {
 public:
  explicit LaunchedH188a(const LaunchOptions& launch)
      : simulator_(common_options<H188aOptions>(launch)) {
    // start() runs first, so if it throws, no key file is written and the exception leaves the
    // constructor for launch's caller.
    simulator_.start();
    if (launch.pubkey_out) {
      simulator_.write_public_key_pem(*launch.pubkey_out);
      // The console reads the key from QUORVEL_H188A_PUBKEY_FILE; the e2e harness waits for it.
      lines_.push_back("H188A public key: " + *launch.pubkey_out);
    }
  }

  std::string base_url() const override { return simulator_.base_url(); }
  std::optional<int> control_port() const override { return simulator_.control_port(); }
  // Returns a copy, which holds the key line only when a pubkey_out path was given and is empty
  // otherwise.
  std::vector<std::string> extra_lines() const override { return lines_; }

 private:
  H188aSimulator simulator_;
  std::vector<std::string> lines_;
};

// A Huawei HG6xx-family router. The real ones serve http on 80 and https on 443; when started
// on either of those ports the simulator opens the other one as well, since the console signs in
// on http and retries on https.
template <hg6xx::Model model>
class LaunchedHg6xx final : public LaunchedRouter {
 public:
  explicit LaunchedHg6xx(const LaunchOptions& launch) : simulator_(options(launch)) {
    simulator_.start();
  }

  std::string base_url() const override { return simulator_.base_url(); }
  std::optional<int> control_port() const override { return simulator_.control_port(); }

 private:
  static Hg6xxOptions options(const LaunchOptions& launch) {
    auto options = common_options<Hg6xxOptions>(launch);
    // The model comes from the template argument, so each HG6xx-family row in the table gets its
    // own instantiation over the one Hg6xxSimulator type.
    options.model = model;
    // For example, TLS on port 443 gives twin_port 80, and plain HTTP on port 80 gives 443; any
    // other port or pairing leaves twin_port as Hg6xxOptions sets it.
    if (launch.use_tls && launch.port == 443) options.twin_port = 80;
    if (!launch.use_tls && launch.port == 80) options.twin_port = 443;
    return options;
  }

  Hg6xxSimulator simulator_;
};

// A simulator whose options are the command line's common members and nothing more.
template <class Simulator, class Options>
class LaunchedSimple final : public LaunchedRouter {
 public:
  explicit LaunchedSimple(const LaunchOptions& launch)
      : simulator_(common_options<Options>(launch)) {
    simulator_.start();
  }

  std::string base_url() const override { return simulator_.base_url(); }
  std::optional<int> control_port() const override { return simulator_.control_port(); }

 private:
  Simulator simulator_;
};

using LaunchedHg8145 = LaunchedSimple<Hg8145Simulator, Hg8145Options>;
using LaunchedLuci = LaunchedSimple<LuciSimulator, LuciOptions>;
using LaunchedFSeries = LaunchedSimple<FSeriesSimulator, FSeriesOptions>;

template <class Launched>
std::unique_ptr<LaunchedRouter> launch(const LaunchOptions& options) {
  // Any exception from the wrapper's constructor, including one from start(), propagates out of
  // here to whoever called the row's launch pointer.
  return std::make_unique<Launched>(options);
}

}  // namespace

const std::vector<Family>& families() {
  // A function-local static is built once, on the first call, and kept until exit, so this
  // reference and the Family pointers from find_family stay valid for the whole run. Row order
  // matters because main uses front() as the default family.
  static const std::vector<Family> table{
      {"zte-h188a",
       {"zte-h188a-v6"},
       "ZTE H188A",
       "H188A",
       kH188aDefaultUser,
       kH188aDefaultPassword,
       &launch<LaunchedH188a>},
      {"huawei-hg6xx",
       {"huawei-hg6xx"},
       "Huawei HG6xx",
       "HG6xx",
       kHg6xxDefaultUser,
       kHg6xxDefaultPassword,
       &launch<LaunchedHg6xx<hg6xx::Model::hg6xx>>},
      {"huawei-dg8045",
       {"huawei-dg8045"},
       "Huawei DG8045",
       "DG8045",
       kHg6xxDefaultUser,
       kHg6xxDefaultPassword,
       &launch<LaunchedHg6xx<hg6xx::Model::dg8045>>},
      {"huawei-echolife",
       {"huawei-echolife"},
       "Huawei EchoLife",
       "EchoLife",
       kHg6xxDefaultUser,
       kHg6xxDefaultPassword,
       &launch<LaunchedHg6xx<hg6xx::Model::echolife>>},
      {"huawei-dn8245v",
       {"huawei-dn8245v"},
       "Huawei DN8245V",
       "DN8245V",
       kHg6xxDefaultUser,
       kHg6xxDefaultPassword,
       &launch<LaunchedHg6xx<hg6xx::Model::dn8245v>>},
      {"huawei-optixstar",
       {"huawei-optixstar"},
       "Huawei OptiXstar",
       "OptiXstar",
       kHg6xxDefaultUser,
       kHg6xxDefaultPassword,
       &launch<LaunchedHg6xx<hg6xx::Model::optixstar>>},
      {"huawei-hg8145",
       {"huawei-hg8145"},
       "Huawei HG8145",
       "HG8145",
       kHg8145DefaultUser,
       kHg8145DefaultPassword,
       &launch<LaunchedHg8145>},
      {"zte-fxxx",
       {"zte-fxxx"},
       "ZTE F-series",
       "F-series",
       kFSeriesDefaultUser,
       kFSeriesDefaultPassword,
       &launch<LaunchedFSeries>},
      {"openwrt-luci",
       {"openwrt-luci"},
       "OpenWrt LuCI",
       "OpenWrt",
       kLuciDefaultUser,
       kLuciDefaultPassword,
       &launch<LaunchedLuci>},
  };
  return table;
}

const Family* find_family(std::string_view name) {
  for (const Family& family : families()) {
    const auto& ids = family.adapter_ids;
    // A row matches on its own name or on any of its adapter ids. Rows are tried in table order
    // and the first match wins. For example, "zte-h188a-v6" finds the zte-h188a row.
    if (family.name == name || std::find(ids.begin(), ids.end(), name) != ids.end()) {
      return &family;
    }
  }
  // An empty or unknown name gives null; parse in main then reports it together with the
  // known_families() text.
  return nullptr;
}

std::string known_families() {
  std::string text;
  for (const Family& family : families()) {
    // The separator goes only between rows, so the text neither starts nor ends with a comma.
    if (!text.empty()) text += ", ";
    text += family.name;
    std::string ids;
    // Ids are joined with single spaces, and a row with no ids gets no parentheses. For example,
    // the first row becomes "zte-h188a (zte-h188a-v6)".
    for (const auto id : family.adapter_ids) ids += (ids.empty() ? "" : " ") + std::string(id);
    if (!ids.empty()) text += " (" + ids + ")";
  }
  return text;
}

}  // namespace quorvel::sim
