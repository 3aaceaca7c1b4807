// The media set a package may include: copied into the destination's "Media"
// folder (by version), with its playlist recorded as the product's start-up
// media. May fail.
#pragma once

#include "IInstallDependency.h"

class CInstallHelper;

class CInstallBundledMedia final : public IInstallDependency {
public:
    explicit CInstallBundledMedia(CInstallHelper& helper) : m_helper(helper) {}
    bool Install() override;
    bool MayFail() override { return true; }

private:
    CInstallHelper& m_helper;
};
