/*
 * Lets the player pick one entry from a JSON array of languages. Show keeps the array and
 * callback, works out the preselected index and builds the window on first use; fillList draws the
 * rows, and a click on a row only moves mCurSelectIndex and draws them again. The choice is
 * reported when closeBtn is clicked: confirm hides the window and a coroutine runs selectCb. The
 * click handlers and the delayed step test a Handle first, so they do nothing once the component
 * is destroyed.
 */
#include "startup/NoltSelectLanguagePannel.h"

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GRoot.h"
#include "foundation/JSONClass.h"
#include "foundation/JSONNode.h"
#include "foundation/NoltCoroutineManager.h"
#include "foundation/SceneObjectExtension.h"
#include "startup/NoltUIResLoader.h"

namespace nolt {

namespace {
// step is taken by value so that it lives in the coroutine's own frame; a reference could dangle
// by the time the coroutine resumes.
engine::Coroutine afterOneFrame(std::function<void()> step) {
    co_yield nullptr;
    step();
}

// A text member of entry i; "" when the entry or the member is missing.
std::string field(const JSONNodePtr& array, int index, const char* key) {
    // array is used unchecked: callers keep index below count(), which is 0 for a null array.
    const JSONNodePtr entry = array->Get(index);
    if (!entry || !entry->AsObject()) {
        return {};
    }
    const JSONNodePtr value = entry->Get(key);
    return value ? value->Value() : std::string();
}
} // namespace

std::shared_ptr<NoltSelectLanguagePannel> NoltSelectLanguagePannel::CreateInstance() {
    auto* object = engine::GameObject::Create(kObjectName);
    SceneObjectExtension::setLayer(object, "UI");
    auto* window = object->AddComponent<NoltSelectLanguagePannel>();
    return std::static_pointer_cast<NoltSelectLanguagePannel>(window->shared_from_this());
}

int NoltSelectLanguagePannel::count() const {
    return dataArray ? dataArray->Count() : 0;
}

bool NoltSelectLanguagePannel::build() {
    if (built) {
        return panel != nullptr;
    }
    // Set before the attempt, so a failed load is not repeated by the next Show.
    built = true;
    panel = NoltUIResLoader::CreateWindow("language window", packageName, kComponentName, resList);
    if (!panel) {
        return false;
    }
    auto& root = engine::ui::GRoot::inst();
    panel->SetSize(root.width(), root.height());
    panel->AddRelation(root, engine::ui::RelationType::Size);
    panel->SetSortingOrder(kSortingOrder);
    root.AddChild(panel);
    m_close = panel->GetChild<engine::ui::GButton>("closeBtn");
    list = panel->GetChild<engine::ui::GList>("list");
    if (m_close) {
        engine::Handle<NoltSelectLanguagePannel> self(this);
        m_close->onClick.Add([self] {
            if (self) {
                self->confirm();
            }
        });
    }
    return true;
}

void NoltSelectLanguagePannel::Show(const JSONNodePtr& array, Callback callback, const std::string& defaultLanguage) {
    // What a destroyed window built would never be given back.
    if (IsDestroyed()) {
        return;
    }
    dataArray = array;
    selectCb = std::move(callback);
    mDefaultLan = defaultLanguage;
    // The first match wins and no match leaves 0: with entries en, de, fr a default of de gives 1
    // and a default of ja gives 0.
    mCurSelectIndex = 0;
    for (int i = 0; i < count(); ++i) {
        if (field(dataArray, i, "lan") == defaultLanguage) {
            mCurSelectIndex = i;
            break;
        }
    }
    if (!build()) {
        return;
    }
    panel->SetVisible(true);
    fillList();
}

void NoltSelectLanguagePannel::fillList() {
    if (!list) {
        return;
    }
    engine::Handle<NoltSelectLanguagePannel> self(this);
    list->itemRenderer = [this, self](int index, engine::ui::GObject& item) {
        auto* component = dynamic_cast<engine::ui::GComponent*>(&item);
        if (!component) {
            return;
        }
        if (const auto title = component->GetChild<engine::ui::GObject>("title")) {
            title->SetText(field(dataArray, index, "title"));
        }
        const auto button = component->GetChild<engine::ui::GButton>("selectBtn");
        if (!button) {
            return;
        }
        // The entry's text on the button too, for front ends that list the buttons.
        button->SetText(field(dataArray, index, "title"));
        button->selected = index == mCurSelectIndex;
        // The same button can be rendered again after a click; without Clear the handlers would
        // pile up and older ones would set their own index too.
        button->onClick.Clear();
        button->onClick.Add([self, index] {
            if (self) {
                self->mCurSelectIndex = index;
                self->fillList();
            }
        });
    };
    list->SetNumItems(count());
}

void NoltSelectLanguagePannel::confirm() {
    // An empty list stops here, since index 0 is not below a count of 0, so the window stays open
    // and nothing is reported.
    if (mCurSelectIndex < 0 || mCurSelectIndex >= count()) {
        return;
    }
    panel->SetVisible(false);
    // Copied now, so a Show during the waiting frame cannot change the reported language;
    // selectCb, though, is read only when the step runs.
    const std::string language = field(dataArray, mCurSelectIndex, "lan");
    engine::Handle<NoltSelectLanguagePannel> self(this);
    auto* manager = NoltCoroutineManager::Singleton();
    if (!manager) {
        return;
    }
    (void)manager->startCoroutine(afterOneFrame([self, language] {
        if (self && self->selectCb) {
            self->selectCb(language);
        }
    }));
}

void NoltSelectLanguagePannel::Dispose() {
    // Once destroyed, the object may already be gone: nothing is left to release.
    if (!IsDestroyed()) {
        engine::Object::Destroy(gameObject());
    }
}

void NoltSelectLanguagePannel::OnDestroy() {
    // panel is null when it was never built, and then no package is released; resList is given
    // back either way.
    if (panel) {
        panel->Dispose();
        NoltUIResLoader::ReleasePackage(packageName);
    }
    panel.reset();
    list.reset();
    m_close.reset();
    NoltUIResLoader::ReturnAll(*resList);
}

} // namespace nolt
