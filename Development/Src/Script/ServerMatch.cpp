#include "ServerMatch.h"

namespace
{
// Ends on its first frame: nothing is played, so nothing is counted.
class FNoMatch final : public FServerMatch
{
public:
    void Begin(const FMatchSetup& InSetup) override { Setup = InSetup; }
    bool Tick(float /*DeltaTime*/) override { return true; }
    FMatchResult Finish() override { return NothingPlayedResult(Setup, 0); }

private:
    FMatchSetup Setup;
};

FServerMatchFactory& Factory()
{
    static FServerMatchFactory Installed;
    return Installed;
}
} // namespace

std::unique_ptr<FServerMatch> MakeServerMatch()
{
    if (Factory())
    {
        return Factory()();
    }
    return std::make_unique<FNoMatch>();
}

void SetServerMatchFactory(FServerMatchFactory InFactory)
{
    Factory() = std::move(InFactory);
}

FMatchResult NothingPlayedResult(const FMatchSetup& Setup, int32 ElapsedTime)
{
    FMatchResult Result;
    Result.ElapsedTime = ElapsedTime;
    for (const FMatchPlayer& Player : Setup.Players)
    {
        FPlayerResult& Entry = Result.Players.Emplace();
        Entry.Nick = Player.Nick;
        Entry.Usn = Player.Usn;
        Entry.TeamNum = Player.Team;
        Entry.bConnected = true;
        Entry.Character = Player.Character;
        FDSAchievementData& Achievement = Result.Achievements.Emplace();
        Achievement.Usn = Player.Usn;
    }
    Result.WinnerTeam = CountWinnerTeam(Result.Players);
    return Result;
}

int32 CountWinnerTeam(const TArray<FPlayerResult>& Players)
{
    int64 Scores[2] = {0, 0};
    for (const FPlayerResult& Player : Players)
    {
        if (Player.TeamNum < 2)
        {
            Scores[Player.TeamNum] += Player.Score;
        }
    }
    if (Scores[0] == Scores[1])
    {
        return FMatchResult::NoWinner;
    }
    return Scores[0] > Scores[1] ? 0 : 1;
}
