#pragma once

// Which foreign tribe a new Homo belongs to (0 or less: a random one) and what it came for
// (0 a visit, 1 an attack).
struct HomoSpawn {
    int m_tribeID = 0;
    int m_role = 0;
};
