/*
 * Keeps its records in two global objects: a session counts only when tracking continues, a stop
 * only when forced, immediate and without waiting.
 */
#include "EngineServices.h"

FNetworkProfiler GNetworkProfiler;
FFullScreenMovie GFullScreenMovie;

void FNetworkProfiler::TrackSessionChange(bool bShouldContinueTracking, const FString& URL)
{
    if (bShouldContinueTracking)
    {
        ++NumSessions;
        LastSessionURL = URL;
    }
}

void FFullScreenMovie::GameThreadStopMovie(float DelayInSeconds, bool bWaitForMovie, bool bForceStop)
{
    if (bForceStop && DelayInSeconds == 0.0f && !bWaitForMovie)
    {
        ++NumForcedStops;
    }
}
