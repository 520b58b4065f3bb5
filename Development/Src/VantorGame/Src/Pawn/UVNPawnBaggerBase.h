// AUVNPawnBaggerBase: a crane-like pawn whose arm turns (yaw), rises, stretches and winds a hanger toward a
// target turret. In operated (1) or automatic (4) state each axis integrates its velocity from its input, stops
// at its target or limit and drives its skeletal controls. Angles are rotation units; raise and stretch
// positions run from 0 to 1.
#pragma once

#include "Platform/Script/Events.h"
#include "Platform/World/GameFramework.h"

class USkelControlBase;
class USkelControlSingleBone;

enum EBaggerState : uint8
{
    BAGGER_Operated = 1,
    BAGGER_Automatic = 4,
};

// The replicated spring state; its meaning is script's.
struct FBaggerSpringState
{
    float Values[6] = {};
    uint8 Flags = 0;
    bool operator==(const FBaggerSpringState&) const = default;
};

class AUVNPawnBaggerBase : public AGamePawn
{
    NATIVE_CLASS(AUVNPawnBaggerBase, AGamePawn, VantorGame, CLASS_Abstract | CLASS_Config | CLASS_NativeReplication,
                 Game)

public:
    uint8 BaggerState = 0;
    AActor* TargetTurret = nullptr;
    float Steering = 0.0f;
    float Rise = 0.0f;
    float Throttle = 0.0f;
    float Wind = 0.0f;
    float YawAngVel = 0.0f;
    float CurrentYawAng = 0.0f;
    float DesiredYawAng = 0.0f;
    float RaiseAngVel = 0.0f;
    float CurrentRaiseRate = 0.0f;
    float StretchVel = 0.0f;
    float CurrentStretchRate = 0.0f;
    float WindVel = 0.0f;
    float CurrentWindLength = 0.0f;
    float DesiredWindLength = 0.0f;
    float DesiredArmDist = 0.0f;
    FBaggerSpringState SpringState;
    float MaxYawAngVel = 8192.0f;
    float YawAngAccel = 8192.0f;
    float YawAngDamping = 4.0f;
    float MaxRaiseAngVel = 8192.0f;
    float RaiseAngAccel = 8192.0f;
    float RaiseAngDamping = 4.0f;
    float MaxStretchVel = 8192.0f;
    float StretchAccel = 8192.0f;
    float StretchDamping = 4.0f;
    float MaxWindVel = 200.0f;
    float WindAccel = 200.0f;
    float WindDamping = 4.0f;
    bool bLinkedAxes = false;
    FName ArmTipBoneName;
    USkelControlSingleBone* YawControl = nullptr;
    USkelControlBase* RaiseControl = nullptr;
    USkelControlBase* RaiseInverseControl = nullptr;
    USkelControlBase* RaiseExtraControl = nullptr;
    USkelControlBase* StretchControl = nullptr;
    USkelControlSingleBone* RaiseRollControl = nullptr;
    USkelControlSingleBone* WinchControl = nullptr;
    float RaiseRollScale = 1.0f;
    UObject* AxisStopSound = nullptr;
    UObject* YawStopSound = nullptr;

    void GetReplicatedProperties(FReplicationContext& Context) override;
    // Replaces the engine's interpolating-physics step: the arm simulation.
    virtual void PhysInterpolating(float DeltaSeconds);
    void PerformPhysics(float DeltaSeconds) override;

    SCRIPT_EVENT(BaggerPlayLocalSound, void(UObject* Sound, bool bStopWhenOwnerDestroyed, bool bNoRepToOwner))
    SCRIPT_EVENT(CalcWindHanger, void(FVector TurretLocation))
    SCRIPT_EVENT(DoPickerAnim, void(uint8 Anim))
    SCRIPT_EVENT(StopBagger, void())

private:
    float ArmGap() const;
    void StopRaiseAndStretch();
    void PlayStopSound(UObject* Sound) { eventBaggerPlayLocalSound(Sound, false, false); }
    FVector TurretLocation() const { return TargetTurret ? TargetTurret->Location : FVector(); }
    void TickYaw(float DeltaSeconds);
    void TickRaise(float DeltaSeconds);
    void TickStretch(float DeltaSeconds);
    void TickWinch(float DeltaSeconds);
};

// One axis step: v += dt x (-(1 - |u|) x damping x v - u x acceleration x dt), clamped to +-max.
float IntegrateAxis(float Velocity, float Input, float DeltaSeconds, float Damping, float Acceleration,
                    float MaxVelocity);
