/*
 * Reserves the inherited lists once, at construction; each order list gets the same room as its
 * constraint list.
 */
#include "physics/internal/RoomySolver.hpp"

namespace physics::internal {

RoomySolver::RoomySolver() {
    m_tmpSolverBodyPool.reserve(bodyRoom);
    m_tmpSolverContactConstraintPool.reserve(contactRoom);
    m_orderTmpConstraintPool.reserve(contactRoom);
    m_tmpSolverContactFrictionConstraintPool.reserve(frictionRoom);
    m_orderFrictionConstraintPool.reserve(frictionRoom);
}

}  // namespace physics::internal
