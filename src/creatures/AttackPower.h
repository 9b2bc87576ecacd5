#pragma once

// One blow handed from an attacker to the object it strikes. Passed by value.
struct AttackPower {
    float power = 0.f;
    float efficiency = 1.f; // the attacker's fitness, 1.0 when whole
    int sourceId = 0;       // what strikes: the creature itself or its weapon
    int attackerId = 0;     // the creature that attacks
};
