#include "creatures/Animal.h"

void Animal::UpdatePregnancy()
{
    // Pregnancies and births come with the families work.
}
