/*
 * Collects what script declares on a class and passes it on to the UClass. Until Apply names the
 * class, Add only records; Apply then replays the functions and after them the properties, each in
 * the order added. From then on, Add both records and applies at once.
 */
#include "Declarations.h"

#include "Platform/Core/Error.h"

void FClassDeclarations::Add(const FFunctionDeclaration& Declaration)
{
    Functions.push_back(Declaration);
    if (LinkedClass)
    {
        ApplyOne(Declaration);
    }
}

void FClassDeclarations::Add(const FConfigProperty& Property)
{
    Properties.push_back(Property);
    if (LinkedClass)
    {
        LinkedClass->AddConfigProperty(Property);
    }
}

void FClassDeclarations::Apply(UClass* Class)
{
    LinkedClass = Class;
    for (const FFunctionDeclaration& Declaration : Functions)
    {
        ApplyOne(Declaration);
    }
    for (const FConfigProperty& Property : Properties)
    {
        Class->AddConfigProperty(Property);
    }
}

void FClassDeclarations::ApplyOne(const FFunctionDeclaration& Declaration)
{
    using EKind = FFunctionDeclaration::EKind;
    const FName StateName = Declaration.StateName ? FName(Declaration.StateName) : FName();
    switch (Declaration.Kind)
    {
    case EKind::Event:
        // The event goes on the class itself, whatever StateName says. It has no thunk, so raising
        // it does nothing until a handler is found instead.
        LinkedClass->AddFunction(FName(Declaration.Name), EFunctionKind::Event, nullptr, Declaration.Signature);
        break;
    case EKind::Handler:
        LinkedClass->AddFunction(FName(Declaration.Name), EFunctionKind::Handler, Declaration.Thunk,
                                 Declaration.Signature, StateName);
        break;
    case EKind::Ignored:
        // An ignored entry works by being found before the plain handlers while its state is
        // current, so it needs a state to sit in.
        if (StateName.IsNone())
        {
            appErrorf("%s ignores %s outside a state", LinkedClass->GetCppName(), Declaration.Name);
        }
        LinkedClass->AddFunction(FName(Declaration.Name), EFunctionKind::Ignored, nullptr, nullptr, StateName);
        break;
    case EKind::State:
        LinkedClass->AddState(FName(Declaration.Name));
        break;
    }
}
