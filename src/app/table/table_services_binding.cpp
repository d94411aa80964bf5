#include "app/table/table_services_binding.h"

#include "base/log.h"
#include "table/table_services.h"

void bindTableServices(Engine& /*engine*/) {
  // The video reward button (the profile's) is not part of the program yet: the table's calls
  // to hide and show it between matches are left unbound until it is.
  tableServices() = {};
  logging::info("the table's top bar has no video reward button yet");
}
