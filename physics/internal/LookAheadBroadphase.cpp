/*
 * Takes a box's new bounds and decides whether its leaf in Bullet's trees must change. Bounds
 * still inside the leaf's volume leave the tree alone; otherwise the leaf is refitted and tested
 * against both trees, and each leaf it meets goes to the pair cache. Either way the proxy stores
 * the exact bounds and joins the current stage's list, which tells Bullet it moved recently.
 */
#include "physics/internal/LookAheadBroadphase.hpp"

namespace physics::internal {

namespace {

// Bullet's lists of proxies by the stage of their last move, linked through links[0] and links[1].
void listAppend(btDbvtProxy* item, btDbvtProxy*& list) {
    // The item goes in at the head, so links[0] points towards the head and is null there.
    item->links[0] = nullptr;
    item->links[1] = list;
    if (list) list->links[0] = item;
    list = item;
}

void listRemove(btDbvtProxy* item, btDbvtProxy*& list) {
    if (item->links[0]) {
        item->links[0]->links[1] = item->links[1];
    } else {
        list = item->links[1];
    }
    if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

/// Each leaf a moved proxy's leaf meets becomes a pair, as Bullet's tree collider makes them.
struct PairMaker : btDbvt::ICollide {
    PairMaker(btDbvtBroadphase& broadphase, btDbvtProxy& proxy) : broadphase(broadphase), proxy(proxy) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        // The moved leaf is itself in the tree of the moving, so it meets itself.
        if (a == b) return;
        auto* first = static_cast<btDbvtProxy*>(a->data);
        auto* second = static_cast<btDbvtProxy*>(b->data);
        if (first->m_uniqueId > second->m_uniqueId) btSwap(first, second);
        broadphase.m_paircache->addOverlappingPair(first, second);
        ++broadphase.m_newpairs;
    }
    void Process(const btDbvtNode* leaf) override { Process(leaf, proxy.leaf); }

    btDbvtBroadphase& broadphase;
    btDbvtProxy& proxy;
};

}  // namespace

void LookAheadBroadphase::setAabb(btBroadphaseProxy* handle, const btVector3& aabbMin, const btVector3& aabbMax,
                                  btDispatcher*) {
    auto* proxy = static_cast<btDbvtProxy*>(handle);
    ATTRIBUTE_ALIGNED16(btDbvtVolume) box = btDbvtVolume::FromMM(aabbMin, aabbMax);
    bool moved = false;
    if (proxy->stage == STAGECOUNT) {
        // Resting in the tree of the still, it moves back into the tree of the moving.
        m_sets[1].remove(proxy->leaf);
        proxy->leaf = m_sets[0].insert(box, proxy);
        moved = true;
    } else {
        ++m_updates_call;
        if (Intersect(proxy->leaf->volume, box)) {
            // Needs the old m_aabbMin, so it is worked out before the bounds are stored: a move of
            // 0.5 gives 1.5 of room ahead.
            const btVector3 ahead = (aabbMin - proxy->m_aabbMin) * lookAhead;
            moved = m_sets[0].update(proxy->leaf, box, ahead, gDbvtMargin);
        } else {
            m_sets[0].update(proxy->leaf, box);
            moved = true;
        }
        if (moved) ++m_updates_done;
    }
    // The stage must still be the old one here, since removing a list's first item rewrites that
    // list's root.
    listRemove(proxy, m_stageRoots[proxy->stage]);
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    proxy->stage = m_stageCurrent;
    listAppend(proxy, m_stageRoots[m_stageCurrent]);
    if (moved) collideWithTrees(*proxy);
}

void LookAheadBroadphase::collideWithTrees(btDbvtProxy& proxy) {
    m_needcleanup = true;
    // With deferred colliding, Bullet tests the trees whole in its own collide pass.
    if (m_deferedcollide) return;
    PairMaker maker(*this, proxy);
    m_sets[1].collideTTpersistentStack(m_sets[1].m_root, proxy.leaf, maker);
    m_sets[0].collideTTpersistentStack(m_sets[0].m_root, proxy.leaf, maker);
}

}  // namespace physics::internal
