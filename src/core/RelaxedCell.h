#pragma once

// Grids that the main thread reads while the logic thread writes them are accessed cell by cell
// with relaxed atomic operations: a reader sees each cell whole, at worst one tick old, and no
// lock is taken on the hot paths.
inline int LoadCell(const int* cell)
{
    return __atomic_load_n(cell, __ATOMIC_RELAXED);
}

inline void StoreCell(int* cell, int value)
{
    __atomic_store_n(cell, value, __ATOMIC_RELAXED);
}

inline float LoadCell(const float* cell)
{
    float value;
    __atomic_load(cell, &value, __ATOMIC_RELAXED);
    return value;
}

inline void StoreCell(float* cell, float value)
{
    __atomic_store(cell, &value, __ATOMIC_RELAXED);
}
