/*
 * Holds the program's one TableServices, built on the first call.
 */
#include "table/table_services.h"

TableServices& tableServices() {
  static TableServices services;
  return services;
}
