/*
 * Gives the pure virtual destructor the body that derived destructors call.
 */
#include "core/DrawableDictionary.h"

namespace Tarsel::Collections {

DrawableDictionary::~DrawableDictionary() = default;

}  // namespace Tarsel::Collections
