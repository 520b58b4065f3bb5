// What the script boundary declares on a class before it is linked: events, script handlers, states and
// configurable properties. Declarations are collected during static initialisation and applied when the class
// is linked (or at once, when it already is).
#pragma once

#include "Class.h"

#include <vector>

struct FFunctionDeclaration
{
    enum class EKind : uint8
    {
        Event,
        Handler,
        Ignored,
        State,
    };
    EKind Kind;
    const char* Name;      // the function's name, or the state's for EKind::State
    const char* StateName; // null outside a state
    FEventThunk Thunk;
    const FScriptType* Signature;
};

class FClassDeclarations
{
public:
    void Add(const FFunctionDeclaration& Declaration);
    void Add(const FConfigProperty& Property);
    void Apply(UClass* Class);

private:
    void ApplyOne(const FFunctionDeclaration& Declaration);
    UClass* LinkedClass = nullptr;
    std::vector<FFunctionDeclaration> Functions;
    std::vector<FConfigProperty> Properties;
};
