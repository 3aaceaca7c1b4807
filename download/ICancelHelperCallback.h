// Asked by a file loader before every read: true stops the load, which then
// fails and removes what it had written.
#pragma once

class ICancelHelperCallback {
public:
    virtual bool IsCancelRequested() = 0;

protected:
    ~ICancelHelperCallback() = default;
};
