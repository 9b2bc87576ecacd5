#pragma once

// A creature's body of parts, worn clothing and held objects. For now only the refresh of the
// hands' images, which has nothing to show until creatures hold objects.
class Body {
public:
    void SetHand();
};
