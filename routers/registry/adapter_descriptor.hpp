#pragma once

#include <string>

#include "routers/contract/adapter_factory.hpp"
#include "routers/registry/page_fingerprint.hpp"

namespace quorvel::router {

// Whether the console speaks the model's protocol yet, or only recognises it.
enum class AdapterStatus { supported, scaffold };

// One registry row: the model as the user sees it, how to recognise its landing page, and how to
// make a fresh, signed-out adapter of it.
struct AdapterDescriptor {
  std::string id;         // stable; also the key of the interface's stored model choices
  std::string vendor;     // maker shown to the user
  std::string model;      // label in model lists
  std::string shortName;  // label on the model button
  PageFingerprint fingerprint;
  AdapterFactory factory;
  AdapterStatus status = AdapterStatus::supported;
};

}  // namespace quorvel::router
