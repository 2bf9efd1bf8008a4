/*
 * Checks the dependency container: how bindings are resolved, when objects are made, started and
 * freed, and how nested containers share or shadow services. Small service types declare their
 * needs as constructor or injection method parameters, and the tests bind them, resolve them and
 * look at what arrived. Lifecycle calls are written to one journal shared by the whole group,
 * which the fixture empties before each test. Most identity checks compare addresses, since two
 * equal objects would hide a second instance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/container.h"

namespace Engine
{
namespace
{

std::vector<std::string> journal;

struct Settings
{
    std::string server = "Production";
};

struct IGreeter
{
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

class Greeter : public IGreeter
{
public:
    // Keeps a reference instead of copying the name, so a later change to the shared Settings
    // shows in Greet.
    explicit Greeter(Settings& settings) : _settings(settings) {}
    std::string Greet() const override { return "hi " + _settings.server; }

private:
    Settings& _settings;
};

// Records every lifecycle call in the shared journal under its name.
class Tracked : public IInitializable, public ITickable, public IDisposable
{
public:
    explicit Tracked(std::string name) : _name(std::move(name)) { journal.push_back("make " + _name); }
    ~Tracked() override { journal.push_back("free " + _name); }
    void Initialize() override { journal.push_back("init " + _name); }
    void Tick() override { journal.push_back("tick " + _name); }
    void Dispose() override { journal.push_back("dispose " + _name); }

private:
    std::string _name;
};

struct First : Tracked
{
    First() : Tracked("first") {}
};
struct Second : Tracked
{
    // Made first when asked by Third at Start, yet initialized in binding order.
    Second() : Tracked("second") {}
};
// Needing Second forces it to be made before this one, although it is bound later.
struct Third : Tracked
{
    explicit Third(Second&) : Tracked("third") {}
};

class DiTest : public ::testing::Test
{
protected:
    void SetUp() override { journal.clear(); }
};

TEST_F(DiTest, ConstructorInjectionThroughInterfaceAndSingleInstance)
{
    Container project;
    project.Bind<Settings>();
    // Both types lead to one object; naming the class as well as the interface keeps it resolvable
    // by itself.
    project.Bind<Greeter>().As<IGreeter, Greeter>();
    auto& greeter = project.Resolve<IGreeter>();
    // Changed after the greeter was made, so the new text proves that it holds the container's own
    // Settings.
    project.Resolve<Settings>().server = "Local";
    EXPECT_EQ(greeter.Greet(), "hi Local");
    // The cast makes both pointers refer to the interface part before their addresses are
    // compared.
    EXPECT_EQ(&greeter, static_cast<IGreeter*>(&project.Resolve<Greeter>()));
    EXPECT_EQ(project.ResolveShared<Settings>().get(), &project.Resolve<Settings>());
}

TEST_F(DiTest, BindingOnlyThroughInterfaceHidesTheClass)
{
    Container c;
    c.Bind<Settings>();
    c.Bind<Greeter>().As<IGreeter>();
    EXPECT_NE(c.TryResolve<IGreeter>(), nullptr);
    // For a type without a binding TryResolve gives null where Resolve throws.
    EXPECT_EQ(c.TryResolve<Greeter>(), nullptr);
    EXPECT_THROW(c.Resolve<Greeter>(), InvalidOperationException);
}

// Three orders are at work. Making follows need: first, then second because third asks for it,
// then third. Initialize and Tick follow binding: first, third, second, and Dispose runs that
// backwards. Freeing reverses the making, so third goes before the second it was given.
TEST_F(DiTest, LifecycleFollowsBindingOrderAndDisposesInReverse)
{
    {
        Container c;
        // Not marked NonLazy, yet made by Start: it has lifecycle calls to receive, unlike Lazy
        // further down.
        c.Bind<First>();
        c.Bind<Third>().NonLazy();
        c.Bind<Second>();
        c.Start();
        c.Tick();
    }
    // Compared after the inner block, because leaving it destroys the container and so adds the
    // dispose and free entries.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "make first", "make second", "make third", "init first", "init third",
                           "init second", "tick first", "tick third", "tick second", "dispose second",
                           "dispose third", "dispose first", "free third", "free second", "free first"}));
}

struct Lazy
{
    Lazy() { journal.push_back("make lazy"); }
};

TEST_F(DiTest, LazyBindingIsMadeAtFirstRequestOnly)
{
    Container c;
    c.Bind<Lazy>();
    c.Start();
    EXPECT_TRUE(journal.empty());
    c.Resolve<Lazy>();
    c.Resolve<Lazy>();
    EXPECT_EQ(journal, std::vector<std::string>{"make lazy"});
}

TEST_F(DiTest, SceneBindingShadowsProjectOneAndProjectServicesSeeOnlyTheirOwn)
{
    Container project;
    project.Bind<Settings>();
    project.Bind<Greeter>().As<IGreeter>();
    Container scene(&project);
    auto sceneSettings = std::make_shared<Settings>();
    sceneSettings->server = "Development";
    scene.Bind<Settings>().FromInstance(sceneSettings);

    EXPECT_EQ(&scene.Resolve<Settings>(), sceneSettings.get());
    // The scene has no IGreeter and asks its parent, which fills the greeter from its own bindings
    // and does not see the scene's Settings.
    EXPECT_EQ(scene.Resolve<IGreeter>().Greet(), "hi Production");  // made in the project context
    EXPECT_NE(&project.Resolve<Settings>(), sceneSettings.get());
}

struct Head
{
    std::string who;
};
struct BossStep
{
    explicit BossStep(Head& h) : head(h) {}
    Head& head;
};
struct OtherStep
{
    explicit OtherStep(Head& h) : head(h) {}
    Head& head;
};

// A conditional binding neither replaces the general one nor clashes with it: the plain Resolve at
// the end still finds exactly one candidate.
TEST_F(DiTest, ContextualBindingServesOnlyItsTarget)
{
    Head guide{"guide"};
    Head enemy{"enemy"};
    Container project;
    Container scene(&project);
    scene.Bind<Head>().FromInstance(guide);
    scene.Bind<Head>().FromInstance(enemy).WhenInjectedInto<BossStep>();
    EXPECT_EQ(scene.Instantiate<BossStep>()->head.who, "enemy");
    EXPECT_EQ(scene.Instantiate<OtherStep>()->head.who, "guide");
    EXPECT_EQ(scene.Resolve<Head>().who, "guide");
}

// The three spellings the game uses, each with optional and shared parameters.
struct ViewA
{
    // A pointer parameter is optional and arrives as null when nothing is bound, while a reference
    // is required.
    void Construct(Settings& s, IGreeter* optional)
    {
        server = s.server;
        greeter = optional;
    }
    std::string server;
    // Starts as a non-null dummy that is never dereferenced, so finding null later proves that
    // injection wrote it.
    IGreeter* greeter = reinterpret_cast<IGreeter*>(1);
};
struct ViewB
{
    void Constuct(std::shared_ptr<Settings> s) { server = s->server; }
    std::string server;
};
struct ViewC
{
    // The container hands itself over when asked for a Container.
    void Cosntruct(const Settings& s, Container& c)
    {
        server = s.server;
        container = &c;
    }
    std::string server;
    Container* container = nullptr;
};

TEST_F(DiTest, InjectionMethodUnderEachSpelling)
{
    Container c;
    c.Bind<Settings>();
    ViewA a;
    ViewB b;
    ViewC v;
    c.Inject(a);
    c.Inject(b);
    c.Inject(v);
    EXPECT_EQ(a.server, "Production");
    EXPECT_EQ(a.greeter, nullptr);
    EXPECT_EQ(b.server, "Production");
    EXPECT_EQ(v.container, &c);
}

struct WeaponData
{
    int damage;
};
class Weapon
{
public:
    // The first template argument is the type to make, the others are what Create takes from its
    // caller.
    class Factory : public Engine::Factory<Weapon, const WeaponData&, int>
    {
        using Engine::Factory<Weapon, const WeaponData&, int>::Factory;
    };

    // The first two parameters come from Create, the last two from the container.
    Weapon(const WeaponData& data, int level, Settings& settings, IGreeter* greeter)
        : damage(data.damage * level), server(settings.server), hasGreeter(greeter != nullptr)
    {
    }
    void Construct(Settings&) { constructed = true; }

    int damage;
    std::string server;
    bool hasGreeter;
    bool constructed = false;
};

TEST_F(DiTest, ParameterFactoryMakesInjectedObjectsFromItsOwnContext)
{
    Container project;
    project.Bind<Settings>();
    Container battle(&project);
    auto local = std::make_shared<Settings>();
    local->server = "Battle";
    // Shadows the project's Settings; the weapon must see this one, since the factory is bound in
    // the battle container.
    battle.Bind<Settings>().FromInstance(local);
    battle.Bind<Weapon::Factory>();

    auto weapon = battle.Resolve<Weapon::Factory>().Create(WeaponData{7}, 3);
    // 7 damage times level 3.
    EXPECT_EQ(weapon->damage, 21);
    EXPECT_EQ(weapon->server, "Battle");
    EXPECT_FALSE(weapon->hasGreeter);
    // The injection method runs on factory-made objects too, in addition to constructor injection.
    EXPECT_TRUE(weapon->constructed);
    EXPECT_NE(weapon, battle.Resolve<Weapon::Factory>().Create(WeaponData{1}, 1));
}

struct Loop;
struct State
{
    // Called while the Loop is still under construction, so it may store the reference but not use
    // the object yet.
    State(Loop& l, Settings& s) : loop(l), settings(s) {}
    Loop& loop;
    Settings& settings;
};
struct Loop
{
    // Passes itself along, since asking the container for a Loop that is still being made would be
    // circular. The remaining Settings parameter is filled from the bindings.
    explicit Loop(Container& c) : state(c.Instantiate<State>(*this)) {}
    std::shared_ptr<State> state;
};

TEST_F(DiTest, InstantiateTakesExtraArgumentsFirst)
{
    Container c;
    c.Bind<Settings>();
    c.Bind<Loop>();
    auto& loop = c.Resolve<Loop>();
    EXPECT_EQ(&loop.state->loop, &loop);
    EXPECT_EQ(&loop.state->settings, &c.Resolve<Settings>());
}

// Each needs the other to be constructed, so neither can ever be made first.
struct Chicken;
struct Egg
{
    explicit Egg(Chicken&) {}
};
struct Chicken
{
    explicit Chicken(Egg&) {}
};
struct NeedsMissing
{
    explicit NeedsMissing(Head&) {}
};

TEST_F(DiTest, ResolutionFailuresAreClear)
{
    Container c;
    c.Bind<Egg>();
    c.Bind<Chicken>();
    c.Bind<NeedsMissing>().NonLazy();
    try
    {
        c.Resolve<Egg>();
        FAIL();
    }
    catch (const InvalidOperationException& e)
    {
        EXPECT_NE(std::string(e.what()).find("Circular dependency"), std::string::npos);
    }
    try
    {
        // Makes the NonLazy bindings, here NeedsMissing, whose Head is not bound. The message must
        // name both the missing type and the one that asked for it.
        c.MakeEager();
        FAIL();
    }
    catch (const InvalidOperationException& e)
    {
        EXPECT_EQ(std::string(e.what()),
                  "Unable to resolve 'Engine::(anonymous namespace)::Head' while injecting into "
                  "'Engine::(anonymous namespace)::NeedsMissing'.");
    }
    Container d;
    d.Bind<Settings>();
    d.Bind<Settings>();
    // Binding a type twice is accepted; the ambiguity comes up when one instance is requested.
    EXPECT_THROW(d.Resolve<Settings>(), InvalidOperationException);
}

}  // namespace
}  // namespace Engine
