// The DirectX runtime components: nothing on Windows versions that carry
// them or when the system folder already holds them, else their setup
// program from the package (or the download location). May fail.
#pragma once

#include "IInstallDependency.h"

class CInstallHelper;

class CInstallDirectX final : public IInstallDependency {
public:
    explicit CInstallDirectX(CInstallHelper& helper) : m_helper(helper) {}
    bool Install() override;
    bool MayFail() override { return true; }

private:
    CInstallHelper& m_helper;
};
