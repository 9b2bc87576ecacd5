#pragma once

#include <string>

// The kinds of goals, by the numbers saved games and the brains' cooldowns store: never
// renumber. 45 names nothing; 3, 22 and 47 have a text and no goal; three goals share 53.
namespace GoalType {
enum eGoal {
    eAttack = 0,
    eAvoidDanger = 1,
    eBoilAqua = 2,
    eBusy = 3, // what a brain without a top-level goal reports to the tribe panel
    eChat = 4,
    eCleanWater = 5,
    eCollect = 6,
    eCreateOnTop = 7,
    eDirectCombat = 8,
    eDrinkFromWaterskin = 9,
    eDropObj = 10,
    eEquip = 11,
    eEnterBuilding = 12,
    eTFishing = 13,
    eFightOrFlight = 14,
    eGetInRange = 15,
    eGetSpouse = 16,
    eGoToLeader = 17,
    eHarvest = 18,
    eHide = 19,
    eIdle = 20,
    eHumanIdle = 21,
    eImproveBuilding = 22,
    eJoinTribe = 23,
    eModHeight = 24,
    eMigrate = 25,
    eNavigate = 26,
    ePickUpObj = 27,
    eProcreate = 28,
    eRampage = 29,
    eRemoveOnTop = 30,
    eResetTrap = 31,
    eRunAway = 32,
    eSatisfyHunger = 33,
    eSatisfyThirst = 34,
    eSatisfySleep = 35,
    eSatisfyWarmth = 36,
    eScoutMission = 37,
    eScoutOffMap = 38,
    eSleep = 39,
    eStayHidden = 40,
    eStoreObjInBuilding = 41,
    eStoreObjOnSelf = 42,
    eTask = 43,
    eThink = 44, // the brain itself: its type while it runs no goal
    eTradeMission = 46,
    eTransform = 47,
    eTreatPain = 48,
    eTExtract = 49,
    eTGroundExtract = 50,
    eTStartFire = 51,
    eTStokeFire = 52,
    eUseOnTop = 53,
    eUseWater = 54,
    eUseWeapon = 55,
    eWaitForAttackSignal = 56,
    eWear = 57,
};
} // namespace GoalType

// The states of a goal, as saved.
enum GoalStatus { eActive = 0, eInactive = 1, eCompleted = 2, eFailed = 3, eEpicFailed = 4 };

// The text the panels and debug trees show for a goal type. Any thread: it keeps no state.
std::string GoalTypeToString(int type);
