#pragma once

#include <string>

#include "tools/docgen/schema_table.h"

namespace Ostrik::DocGen
{

// The C++ type of a member's field, also of its value while it is read or built.
std::string MemberType(const Member& m);

std::string DataSetHeader(const Schema& schema);
std::string DocumentReadersInclude(const Schema& schema);
std::string DocumentReadersSource(const Schema& schema);
std::string GameDataInclude(const Schema& schema);
std::string GameDataSource(const Schema& schema);
std::string DocumentCreatorsInclude(const Schema& schema);
std::string DocumentCreatorsSource(const Schema& schema);

}  // namespace Ostrik::DocGen
