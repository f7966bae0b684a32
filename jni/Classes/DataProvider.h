/*
 * Needs no instance: GameManager::getData calls these static functions to fill its own lists, one
 * call for each catalog.
 */
#pragma once

#include "Accessory.h"
#include "Blush.h"
#include "Customer.h"
#include "Earing.h"
#include "Eyeshade.h"
#include "Hair.h"
#include "Lense.h"
#include "Lipstick.h"
#include "Sound.h"

// The built-in catalogs, rebuilt with their default locks at every launch.
class DataProvider {
public:
    // A catalog is returned by value and holds its items through smart pointers.
    static Catalog<Customer> getCustomersData();
    static Catalog<Sound> getSoundsData();
    static Catalog<Accessory> getAccessoryData();
    static Catalog<Lense> getLensesData();
    static Catalog<Hair> getHairData();
    static Catalog<Earing> getEaringsData();
    static Catalog<Eyeshade> getEyeshadesData();
    static Catalog<Blush> getBlushesData();
    static Catalog<Lipstick> getLipsticksData();
};
