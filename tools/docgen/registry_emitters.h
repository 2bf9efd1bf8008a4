/*
 * Declares functions that each take the whole schema read-only and return one piece of registry
 * text as a string.
 */
#pragma once

#include <string>

#include "tools/docgen/schema_table.h"

namespace Ostrik::DocGen
{

std::string DataSetHeader(const Schema& schema);
std::string DocumentReadersInclude(const Schema& schema);
std::string DocumentReadersSource(const Schema& schema);
std::string GameDataInclude(const Schema& schema);
std::string GameDataSource(const Schema& schema);

}  // namespace Ostrik::DocGen
