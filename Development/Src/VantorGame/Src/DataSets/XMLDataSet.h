// UUVNXMLDataSet: the base of the game's table objects. Each table class adds one row array, Rows, that script
// fills and searches; native code only declares the classes, so that construction leaves every array empty and
// destruction frees every row's owned memory and then the array storage.
#pragma once

#include "Platform/Core/Object/Object.h"

// A small value that script keeps beside a table's rows; copied as a whole.
struct FDataSetValue
{
    int32 Value = 0;

    friend bool operator==(const FDataSetValue&, const FDataSetValue&) = default;
};
static_assert(sizeof(FDataSetValue) == 4);

class UUVNXMLDataSet : public UObject
{
    NATIVE_CLASS(UUVNXMLDataSet, UObject, VantorBase, CLASS_Abstract, Engine)

public:
    // A new, empty string; no table overrides it.
    virtual FString GetDataSetText() const;
    virtual FDataSetValue GetDataSetValue() const;

    FDataSetValue DataSetValue;
};
