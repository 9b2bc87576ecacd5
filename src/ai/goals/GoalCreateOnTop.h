#pragma once

#include "ai/framework/Goal.h"

#include <SFML/System/Vector2.hpp>

#include <string>
#include <vector>

class ObjInfo;
class Task;
class VGO;
namespace tinyxml2 {
class XMLDocument;
}

// Where the recipe of a making is read from, as saved.
namespace CreateFrom {
enum Type {
    eNone = 0,
    eTaskObject = 1,    // the task's object, from its own sheet
    eTaskProduct = 2,   // the first of the task's products
    eFirstMaterial = 3, // the first reserved material
    eTaskGround = 4,    // the top ground of the task cell, from the resources sheet
    eFishing = 5,       // "Ground"/"Fishing" of the resources sheet
};
}

// The timed work of a task at one place: a recipe from the object sheets, a progress bar over
// the worker, and at the end the task's products on a cell, the materials used up, the tool
// worn and one extraction of the task's object taken. A task left part way resumes from its
// progress.
class GoalCreateOnTop : public Goal {
public:
    GoalCreateOnTop(); // the loader's
    explicit GoalCreateOnTop(const boost::shared_ptr<Animal>& owner);

    void SetPositions(int materialsX, int materialsY, int createX, int createY);
    void SetSpeed(float speed) { m_speed = speed; }
    void SetSpareFlag(bool flag) { m_spareFlag = flag; }
    void SetCreateFrom(CreateFrom::Type from) { m_createFrom = from; }
    void SetSection(const std::string& section) { m_section = section; }
    void SetCompletesTask(bool completes) { m_completesTask = completes; }

    void Activate() override;
    // A goal that ended (no task, no tool) does no more work.
    int Process() override;
    void Terminate() override;

    float GetTotalTime() const { return m_totalTime; }
    float GetSpeed() const { return m_speed; }
    sf::Vector2i GetCreatePos() const { return m_createPos; }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    void LoadRecipe(const tinyxml2::XMLDocument* doc, const ObjInfo& info, Task& task);
    void FromTaskObject();
    void FromTaskProduct();
    void FromFirstMaterial();
    void FromTaskGround();
    void FromFishing();
    // The worker stands by the materials, and the task's materials and object are in place.
    bool CheckMaterials(const Task& task) const;
    void WearTool();
    // Start and Stoke Fire, Craft and Construct keep their task when the making fails.
    static bool CanDropTask(const Task& task);
    void PostToolsMissing(const Task& task, const std::string& ability);
    void PostMakeFail(const Task& task);
    int Complete(const boost::shared_ptr<Task>& task);
    // A Store task for each made object that has somewhere to go.
    void StoreProducts(const std::vector<boost::shared_ptr<VGO>>& made) const;
    const tinyxml2::XMLDocument* SheetFor(const ObjInfo& info) const;
    const tinyxml2::XMLDocument* Resources() const;
    // Percent of the work done; a total of 0 or less (a damaged save) counts as done.
    float Percent() const;

    bool m_autoStore = false;
    int m_toolID = -1;
    float m_failChance = 0.f;
    sf::Vector2i m_materialsPos{-1, -1};
    sf::Vector2i m_createPos{-1, -1};
    bool m_completesTask = false;
    std::string m_section = "craft";
    std::string m_progressImage;
    int m_createFrom = CreateFrom::eNone;
    float m_elapsed = 0.f;
    float m_totalTime = 5000.f;
    float m_speed = 1.f;
    bool m_spareFlag = false; // kept and saved only
    std::string m_sound;
};

BOOST_CLASS_EXPORT_KEY(GoalCreateOnTop)
