#pragma once

#include <string>
#include <vector>

namespace solk {

// The schema as ordered migration steps; step N brings the database to version N.
const std::vector<std::vector<std::string>>& migrationSteps();

} // namespace solk
