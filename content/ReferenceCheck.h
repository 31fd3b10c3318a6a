#pragma once
// The data check of references that no field spells as a path (fields that do are marked File() in their
// schemas and checked as they are read):
//
//  - every layout the gameplay scene plays (its layouts and its defend layout) has its encounter file,
//    "encounters/<layout>.json": without one the level spawns nobody and can only be lost on time;
//  - every enemy template's type file exists: without it the template builds an enemy of defaults.
//
// Problems are reported through engine::AssetProblems, naming the file that holds the reference.

namespace content {

// Registers the checks with engine::Assets (for CheckRegistered).
void RegisterReferenceChecks();

}  // namespace content
