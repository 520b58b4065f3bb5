/*
 * Gives every table object default accessors: empty text, and DataSetValue by copy.
 */
#include "XMLDataSet.h"

FString UUVNXMLDataSet::GetDataSetText() const
{
    return FString();
}

FDataSetValue UUVNXMLDataSet::GetDataSetValue() const
{
    return DataSetValue;
}
