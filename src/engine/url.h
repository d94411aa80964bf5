#pragma once

#include <string_view>

// Whether an address may be handed to the system's browser: an absolute http or https URL with a
// host, made only of printable ASCII without spaces (so it can never be read as an option or a
// second argument by whatever starts the browser).
bool isOpenableUrl(std::string_view url);
