// The engine services that the VN hooks call and nothing else in the stand-in needs: the network profiler,
// which only remembers the session it was told about, and the full-screen movie player, which plays nothing
// and only counts the stops it was asked for.
#pragma once

#include "Platform/Core/Containers/String.h"

class FNetworkProfiler
{
public:
    // A new network session starts (or tracking stops); URL names it.
    void TrackSessionChange(bool bShouldContinueTracking, const FString& URL);

    int32 NumSessions = 0;
    FString LastSessionURL;
};

extern FNetworkProfiler GNetworkProfiler;

class FFullScreenMovie
{
public:
    // Stops the movie: after DelayInSeconds, waiting for it to end or not, forced or at its next stop point.
    void GameThreadStopMovie(float DelayInSeconds, bool bWaitForMovie, bool bForceStop);

    int32 NumForcedStops = 0;
};

extern FFullScreenMovie GFullScreenMovie;
