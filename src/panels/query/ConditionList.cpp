/*
 * Capture copies a creature's conditions into a snapshot, and the update methods turn that copy
 * into rows without touching the creature. Each update looks up a label: a missing row goes
 * through AddRow, and a present one has its fill set, or is left as it is for deaths and statuses.
 * Since the label is the key, its text has to stay the same between updates for a row to be found
 * again.
 */
#include "panels/query/ConditionList.h"

#include "core/Conversions.h"
#include "creatures/Bipedal.h"
#include "creatures/FamilyUnit.h"
#include "objects/manager/GOM.h"
#include "render/ObjectStatusText.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"

namespace {

// A bereavement shows for a year: the family's counters rise each twelfth of one.
const int kMourningMonths = 12;

} // namespace

ConditionSnapshot ConditionList::Capture(const Bipedal& creature)
{
    ConditionSnapshot c;
    c.bleeding = creature.GetBleeding();
    if (creature.m_family != nullptr)
        c.recentDeath = creature.m_family->GetNameBefore(kMourningMonths);
    if (creature.IsPregnant()) {
        c.pregnancy = creature.GetPregnancyTime();
        c.pregnancyStatus = creature.GetPregnancyStatus();
    }
    for (const auto& [part, record] : creature.m_body.m_parts) {
        ConditionSnapshot::Part p;
        p.part = part;
        p.name = BodyPart::PartName(part, false);
        p.bruise = record.GetBruise();
        p.cut = record.GetCut();
        p.herbs = record.GetHerbs();
        p.bruiseFactor = creature.GetPartBruiseFactor(part);
        p.cutFactor = creature.GetPartCutFactor(part);
        c.parts.push_back(p);
    }
    c.statuses = creature.m_status;
    for (const Sickness& sickness : creature.m_diseaseM.GetSicknesses()) {
        ConditionSnapshot::Sickness s;
        s.name = sickness.GetName();
        s.duration = sickness.GetDuration();
        s.herbs = sickness.GetRemedy();
        s.shamanHelped = sickness.IsShamanHelped();
        for (const std::string& name : sickness.GetSymptoms())
            s.symptoms.push_back({name, creature.m_diseaseM.GetSymptomEffects(name)});
        s.signs = static_cast<int>(sickness.GetSigns().size());
        c.sicknesses.push_back(s);
    }
    GOM* gom = creature.GetGOM();
    if (gom != nullptr && gom->m_tribeM.m_userTribe)
        c.tribeHasShaman = gom->m_tribeM.m_userTribe->AnyMemberHasProfession();
    return c;
}

ButtonText* ConditionList::AddRow(Rows& list, const std::string& label, const std::string& tip,
                                  int percent)
{
    UI* ui = m_enginePtrs.m_ui;
    ButtonText* button = ui != nullptr ? ui->CreateButtonText(label, "Progress128x24") : nullptr;
    if (button != nullptr) {
        button->SetTip(tip);
        button->SetFillPercent(percent);
    }
    // The row is added even without a button, so that the next update finds its key and doesn't
    // add the condition twice.
    Rows::Row row;
    row.key = label;
    row.label = label;
    row.tip = tip;
    row.image = "Progress128x24";
    row.fill = percent;
    list.Add(row, button);
    return button;
}

void ConditionList::Refresh(Rows& list, const std::string& label, int percent, int removeBelow)
{
    list.SetFill(label, percent);
    // The callers pass 1 as the threshold, so a value of 1 keeps its row and 0 removes it.
    if (percent < removeBelow)
        list.Remove(label);
}

void ConditionList::UpdateBleeding(const ConditionSnapshot& creature, Rows& list)
{
    if (list.Has("Bleeding"))
        Refresh(list, "Bleeding", creature.bleeding, 1);
    else if (creature.bleeding > 0)
        AddRow(list, "Bleeding", "- Bleeding reduces health, heals over time", creature.bleeding);
}

void ConditionList::UpdateBereavement(const ConditionSnapshot& creature, Rows& list)
{
    if (creature.recentDeath.empty())
        return;
    // The name is part of the key, so a different name gets a row of its own.
    const std::string label = "Recent death of " + creature.recentDeath;
    if (!list.Has(label))
        AddRow(list, label, "", 100);
}

void ConditionList::UpdatePregnancy(const ConditionSnapshot& creature, Rows& list)
{
    if (creature.pregnancy <= 0)
        return;
    // Multiplying before dividing keeps the integer result useful: 5 of 9 gives 500 / 9 = 55,
    // while 5 / 9 * 100 would give 0.
    const int percent = creature.pregnancy * 100 / creature.pregnancyStatus;
    if (list.Has("Pregnant"))
        list.SetFill("Pregnant", percent);
    else
        AddRow(list, "Pregnant", "Carrying unborn", percent);
}

void ConditionList::UpdateInjury(Rows& list, const std::string& label, const std::string& first,
                                 int value, float factor, int herbs)
{
    // The row is looked up before the value is tested, so that a healed injury with value 0 still
    // reaches Refresh and is removed; the test below only stops a new row.
    if (list.Has(label)) {
        Refresh(list, label, value, 1);
        return;
    }
    if (value <= 0)
        return;
    // The factor is the share of effectiveness that is left: 0.75 gives (1 - 0.75) * 100, a
    // reduction of 25%.
    std::string tip =
        first + "appendage \neffectiveness by " + FloatToString((1.f - factor) * 100.f, 0) + "%\n";
    if (herbs > 0)
        tip += "+ Duration reduced by herbs\n";
    AddRow(list, label, tip, value);
}

void ConditionList::UpdateInjuries(const ConditionSnapshot& creature, Rows& list)
{
    for (const ConditionSnapshot::Part& part : creature.parts) {
        // The prefix keeps bruise and cut apart, so one body part can have both rows at once.
        UpdateInjury(list, "Bruised: " + part.name, "- Bruise reduces ", part.bruise,
                     part.bruiseFactor, part.herbs);
        UpdateInjury(list, "Cut: " + part.name, "- Cut reduces ", part.cut, part.cutFactor,
                     part.herbs);
    }
}

void ConditionList::UpdateStatuses(const ConditionSnapshot& creature, Rows& list)
{
    for (const ObjectStatus::Type status : creature.statuses) {
        // Statuses that map to the same label share one row. A status carries no amount here, so
        // its bar is made full.
        const std::string label = ObjectStatusToImage(status);
        if (!list.Has(label))
            AddRow(list, label, ObjectStatusToTip(status), 100);
    }
}

void ConditionList::UpdateSicknesses(const ConditionSnapshot& creature, Rows& list)
{
    for (const ConditionSnapshot::Sickness& sickness : creature.sicknesses) {
        if (list.Has(sickness.name)) {
            Refresh(list, sickness.name, sickness.duration, 1);
            continue;
        }
        std::string tip;
        if (sickness.herbs > 0)
            tip += "+ Duration reduced by herbs\n";
        // The line needs both a shaman in the player's tribe and a sickness marked as helped by
        // one.
        if (creature.tribeHasShaman && sickness.shamanHelped)
            tip += "+ Duration reduced by Shaman\n";
        tip += BuildSymptomText(sickness.symptoms, sickness.signs);
        AddRow(list, sickness.name, tip, sickness.duration);
    }
}

std::string ConditionList::BuildSymptomText(const std::vector<ConditionSnapshot::Symptom>& symptoms,
                                            int signs)
{
    std::string text;
    for (const ConditionSnapshot::Symptom& symptom : symptoms) {
        text += symptom.name + "\n";
        for (const auto& [effect, value] : symptom.effects)
            text += " " + FloatToString(value, 2) + " " + effect + "\n";
    }
    // Pads the text up to the number of signs: 2 symptoms and 4 signs add two lines, for k = 2 and
    // 3. With no more signs than symptoms the loop doesn't run.
    for (int k = static_cast<int>(symptoms.size()); k < signs; ++k)
        text += "Unknown symptom\n";
    return text;
}
