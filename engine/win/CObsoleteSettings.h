// Removes and re-homes settings of earlier versions in the product's key
// during the destination clean-up: two sub-key moves, obsolete sub-keys and
// values. Missing keys and values are passed over.
#pragma once

class CObsoleteSettings {
public:
    static void Reset();
};
