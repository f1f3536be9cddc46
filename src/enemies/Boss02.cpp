#include "enemies/Boss02.h"

#include <algorithm>
#include <cmath>

#include "bonus/BonusGameManager.h"
#include "bonus/HarvokCtrl.h"
#include "bonus/UIManagerB.h"
#include "enemies/HarvokSpan.h"
#include "enemies/SpawnEnemy.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldView.h"
#include "platform/ui/UIElement.h"

namespace {
constexpr float groundY = 0.02f;

struct WorldBox {
    Vec2 min, max;
};

// A UI element's rectangle on the screen, in world units.
WorldBox ToWorld(const Camera& cam, const ScreenRect& r) {
    Vec2 a = cam.ScreenToWorld({r.x, r.y});
    Vec2 b = cam.ScreenToWorld({r.x + r.w, r.y + r.h});
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

// Pushes a circle out of a box and stops its motion into the face it met: it slides along the
// face and falls away from it, as it falls from its entrance.
void BounceOff(const WorldBox& box, float r, Vec2& c, Vec2& v) {
    Vec2 q{std::clamp(c.x, box.min.x, box.max.x), std::clamp(c.y, box.min.y, box.max.y)};
    Vec2 d = c - q;
    float dist = std::sqrt(d.x * d.x + d.y * d.y);
    if (dist >= r) return;
    Vec2 n;
    if (dist > 1e-4f) {
        n = d * (1 / dist);
    } else {  // the centre is inside: out through the nearest face
        float outs[4] = {c.x - box.min.x, box.max.x - c.x, c.y - box.min.y, box.max.y - c.y};
        const Vec2 faces[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        int best = static_cast<int>(std::min_element(outs, outs + 4) - outs);
        n = faces[best];
        q = c + n * outs[best];
    }
    c = q + n * r;
    float vn = v.x * n.x + v.y * n.y;
    if (vn < 0) v = v - n * vn;
}
}  // namespace

void Boss02::Start() {
    anim = Object().GetComponent<Animator>();
    rb = Object().GetComponent<Rigidbody>();
    if (!bornIntro) return;
    ShowHitBox(false);
    // Its first physics step, before this, already gave it a fall speed that a held body would keep.
    if (Rigidbody* body = rb.Get()) {
        body->SetKinematic(true);
        body->SetVelocity({0, 0});
    }
    StartSequence(Born());
    StartSequence(SlideAside());
}

// Hangs where it was placed for a second, then drops.
Sequence Boss02::Born() {
    co_await Wait(1);
    if (Rigidbody* body = rb.Get()) body->SetKinematic(false);
    ShowHitBox(true);
}

void Boss02::OnCollisionEnter(const Contact& contact) {
    GameObject* other = contact.Other();
    // A dead boss takes no further strikes: its death counts once.
    if (!other || other->tag != "Ecol" || gotHit || lives <= 0) return;
    // Nor does a boss still held in its entrance: it cannot be struck down before it moves.
    if (Rigidbody* body = rb.Get(); body && body->IsKinematic()) return;
    gotHit = true;
    StartSequence(Invinsible());
    lives -= 1;
    GetEngine().Instantiate(blood, &Object());
    if (lives <= 0)
        Death();
    else
        KnockBack(*other);
}

// While it hangs, a Harvok lying under it makes it slide aside, so that it drops beside him.
Sequence Boss02::SlideAside() {
    while (Rigidbody* body = rb.Get()) {
        if (!body->IsKinematic() || lives <= 0) co_return;
        Vec2 p = Object().Position();
        float to = ClearDropX(p.x);
        float step = slideSpeed * Time::DeltaTime();
        if (std::fabs(to - p.x) > 1e-4f) Object().SetPosition({p.x + std::clamp(to - p.x, -step, step), p.y});
        co_await NextFrame();
    }
}

// Where a straight drop from x misses the lying Harvok: x itself when it already does.
float Boss02::ClearDropX(float x) const {
    auto span = HarvokSpan::Lying();
    if (!span) return x;
    float reach = 0.6f;
    if (GameObject* h = hitBox.Get())
        if (auto* c = h->GetComponent<CircleCollider>()) reach = c->radius;
    return span->ClearX(x, reach + dropMargin, slideRange);
}

Sequence Boss02::Invinsible() {
    co_await Wait(0.3f);
    gotHit = false;
}

void Boss02::Death() {
    if (Rigidbody* body = rb.Get()) {
        body->SetVelocity({0, 0});
        body->SetKinematic(true);
        body->RemoveBounceMaterial();
    }
    if (auto* a = anim.Get()) a->SetBool("Dead", true);
    ShowHitBox(false);
    if (GameObject* s = shadow.Get()) s->SetActive(false);
    StartSequence(waitDeath());
    // The waves come back at once, while the body still shows.
    if (auto* spawner = SpawnEnemy::instance.Get()) {
        spawner->bossLevel += 1;
        spawner->bossMode = false;
    }
    if (auto* gm = BonusGameManager::instance.Get()) gm->killScore += 1;
}

Sequence Boss02::waitDeath() {
    co_await Wait(0.6f);
    Destroy(&Object());
}

// A push away from what struck it, as a force over one physics step.
void Boss02::KnockBack(const GameObject& from) {
    Rigidbody* body = rb.Get();
    if (!body) return;
    Vec2 d = (Object().Position() - from.Position()).Normalized();
    body->SetVelocity({0, 0});
    body->AddForce(d * (receiveForse * 100));
}

void Boss02::Update() {
    Vec2 p = Object().Position();
    if (p.y < minY || p.y > maxY) outOfBounds = true;
    if (p.x < -border || p.x > border) {
        outOfBounds = true;
        RecoverOffScreen();
    } else if (outOfBounds) {
        RecoverOffScreen();
    }
    if (keepInView) StayInView();
    PlaceShadow();
    HarvokCtrl* harvok = HarvokCtrl::instance.Get();
    if (harvok && harvok->dead) StopBouncing();
}

// Once Harvok is dead its own body, whatever its shape, turns into a trigger: it bounces on
// nothing any more and drops through the pavement. Its hit part is a child and is left alone.
void Boss02::StopBouncing() {
    if (auto* body = Object().GetComponent<Collider>(); body && !body->IsTrigger()) body->SetTrigger(true);
}

// Back at the top at a random x, moved aside when that would drop it on a lying Harvok; the
// velocity is kept.
void Boss02::RecoverOffScreen() {
    float x = Random::Range(-recoverRange, recoverRange);
    Object().SetPosition({ClearDropX(x), recoverY});
    outOfBounds = false;
}

// Once it moves, its top stays under the top of the view and it keeps out of the HUD's score
// plates. Its rise stops there rather than bouncing back: it drops from the top as slowly as from
// its entrance, instead of being flung back down at the speed a strike gave it.
void Boss02::StayInView() {
    Rigidbody* body = rb.Get();
    Camera* cam = Camera::Main();
    auto* circle = Object().GetComponent<CircleCollider>();
    if (!body || body->IsKinematic() || !cam || !circle || lives <= 0) return;
    float r = circle->radius;
    Vec2 c = Object().Position(), v = body->Velocity();
    Vec2 before = c, vBefore = v;
    ScreenRect view = WorldView::Letterbox(Screen::Width(), Screen::Height());
    float top = cam->ScreenToWorld({view.x, view.y}).y;
    if (c.y + r > top) {
        c.y = top - r;
        if (v.y > 0) v.y = 0;
    }
    UIManagerB* ui = UIManagerB::instance.Get();
    if (GameObject* plates = ui ? ui->scoreDisplay.Get() : nullptr)
        for (GameObject* plate : plates->Children())
            if (auto* e = plate->GetComponent<UIElement>(); e && plate->ActiveInHierarchy())
                BounceOff(ToWorld(*cam, e->WindowRect()), r, c, v);
    if (c != before) Object().SetPosition(c);
    if (v != vBefore) body->SetVelocity(v);
}

// On the pavement under the blob, smaller and fainter the higher it is.
void Boss02::PlaceShadow() {
    GameObject* s = shadow.Get();
    if (!s) return;
    float height = std::clamp((Object().Position().y - 0.6f) / 2.4f, 0.0f, 1.0f);
    s->SetPosition({Object().Position().x, groundY});
    float scale = 1 - 0.4f * height;
    s->localScale = {scale, scale};
    if (auto* sprite = s->GetComponent<SpriteRenderer>()) sprite->color.a = 1 - 0.3f * height;
}

void Boss02::ShowHitBox(bool shown) {
    if (GameObject* h = hitBox.Get()) h->SetActive(shown);
}

void Boss02::Describe(Registry<Boss02>& r) {
    r.Field("hitBox", &Boss02::hitBox)
        .Field("blood", &Boss02::blood)
        .Field("anim", &Boss02::anim)
        .Field("rb", &Boss02::rb)
        .Field("lives", &Boss02::lives, {0, 100})
        .Field("gotHit", &Boss02::gotHit)
        .Field("outOfBounds", &Boss02::outOfBounds)
        .Field("receiveForse", &Boss02::receiveForse, {0, 100})
        .Field("bornIntro", &Boss02::bornIntro)
        .Field("shadow", &Boss02::shadow)
        .Field("keepInView", &Boss02::keepInView);
}
HARVOK_REGISTER(Boss02);
