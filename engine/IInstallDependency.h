// A dependency the install run installs before the program files. Install
// runs on the user-interface thread; the dependency installer destroys the
// object afterwards.
#pragma once

class IInstallDependency {
public:
    virtual ~IInstallDependency() = default;
    // True on success or when nothing was needed.
    virtual bool Install() = 0;
    // True when a failed Install must not stop the installation.
    virtual bool MayFail() = 0;
};
