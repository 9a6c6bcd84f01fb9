#pragma once

#include "AmModel.h"
#include "PropertyTable.h"

namespace ambrel {

// The parameter property index: hosts read the parameters by these numbers,
// the version 5 file stores them by them, and a version 4 [Parameters]
// section gives them under their keys.
inline constexpr auto ParameterProperties = std::to_array<Property<AmModel>>({
    {"ModelFile", &AmModel::ModelFile},
    {"ModelDescription", &AmModel::ModelDescription, "Description"},
    {"SourceFile", &AmModel::SourceFile, "Source File"},
    {"DestDBConnect", &AmModel::DestDBConnect, "Dest DB Connect"},
    {"DestDBFile", &AmModel::DestDBFile, "Dest DB File"},
    {"DestTable", &AmModel::DestTable, "Dest Table"},
    {"LogFile", &AmModel::LogFile, "Log File"},
    {"Append", &AmModel::Append, "Append"},
    {"ShowWarnings", &AmModel::ShowWarnings, "Show Warnings"},
    {"YY1900Cutoff", &AmModel::YY1900Cutoff, "YY 1900 Cutoff"},
    {"ImportType",
     &AmModel::ImportType,
     "Import Type",
     V4Reading::Friendly,
     {&AmModel::ImportType_FR, &AmModel::ImportType_FR}},
    {"Delimiter_FR", &AmModel::Delimiter_FR, "Delimiter"},
    {"DelimTextQual_FR", &AmModel::DelimTextQual_FR, "Delim Text Qual"},
    {"Where", &AmModel::Where, "Where"},
});
static_assert(ParameterProperties.size() == AmModel::ParameterPropertyCount);

} // namespace ambrel
