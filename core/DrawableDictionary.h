#pragma once

namespace Tarsel::Collections {

// The one type that every serialisable table shares, whatever its key and value types, so that
// tools can treat them alike.
class DrawableDictionary {
public:
    virtual ~DrawableDictionary() = 0;

protected:
    DrawableDictionary() = default;
    DrawableDictionary(const DrawableDictionary&) = default;
    DrawableDictionary& operator=(const DrawableDictionary&) = default;
    DrawableDictionary(DrawableDictionary&&) = default;
    DrawableDictionary& operator=(DrawableDictionary&&) = default;
};

}  // namespace Tarsel::Collections
