#include "contact_sheets.h"

namespace assets {

// Placeholder until the contact sheets are written.
bool writeContactSheets(const GeneratorContext&, const std::string&) { return true; }

}  // namespace assets
