/*
 * Formats an identifier as readable text, for use in messages.
 */
#include "qorlib/model.h"

#include <fmt/core.h>

namespace PLIX::QORLib {

std::string Identifier::ToString() const { return fmt::format("Identifier, Id:{0}, Revision:{1}", Id, Revision); }

}  // namespace PLIX::QORLib
