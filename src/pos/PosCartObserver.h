#pragma once

// Told about every change of the cart (the item model listens).
class PosCartObserver
{
public:
    virtual ~PosCartObserver() = default;
    virtual void aboutToInsert(int row) = 0;
    virtual void inserted() = 0;
    virtual void aboutToRemove(int row) = 0;
    virtual void removed() = 0;
    virtual void changed(int row) = 0;
    virtual void aboutToReset() = 0;
    virtual void wasReset() = 0;
};
