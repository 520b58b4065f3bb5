/*
 * Reports a bad native call as a fatal error, tolerating a frame without function or object.
 */
#include "ScriptCall.h"

void FFrame::Fail(const char* Problem, int32 Index) const
{
    appErrorf("Native %s of %s: %s (parameter %d)", Function ? Function->Name : FName(),
              Object ? Object->GetFullName() : FString(u"None"), Problem, Index);
}
