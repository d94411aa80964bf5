#include "app/table/table_services_binding.h"

#include "engine/engine.h"
#include "table/table_services.h"

namespace {
constexpr const char* kStorePage = "https://tienlen.example/danh-gia";
}  // namespace

void bindTableServices(Engine& /*engine*/) {
  TableServices& services = tableServices();
  services.storePage = kStorePage;
}
