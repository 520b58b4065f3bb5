#include "UVNGame.h"

#include "Platform/Core/PackageLoader.h"
#include "Platform/Script/Natives.h"

NATIVES(AUVNGame, NATIVE(LoadDynamicPackage))

bool AUVNGame::LoadDynamicPackage(const FString& PackagePath)
{
    const std::u16string_view Text = PackagePath.View();
    std::u16string PackageName(Text.substr(0, Text.find(u'.')));
    FPackageLoader& Loader = FPackageLoader::Get();
    if (Loader.UsesSeekFreeLoading())
    {
        PackageName += u"_SF";
        return Loader.LoadPackage(PackageName, LOAD_SeekFree);
    }
    return Loader.LoadPackage(PackageName, LOAD_None);
}

void AUVNGame::Tick(float DeltaSeconds)
{
    AUVNGameBase::Tick(DeltaSeconds);
}
