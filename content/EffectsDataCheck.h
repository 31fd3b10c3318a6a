#pragma once
// The data check of the kill shot's authoring rules, each a warning naming the file (or template) and field:
//
//  - impact library entries name registered templates whose copies carry a PooledTimedDespawn (otherwise they
//    never go back to the pool and it drains), effects that end within the spawner's 2 s, a Default entry for
//    unlisted surfaces, and a Blast entry without a decal (it would sit on the collider the blast switches off);
//  - every template a layout places is registered, and in it each BlastableObject and InstantDestroy sits on
//    the object of its own collider (the rifle and the blast look only there);
//  - the bullet cameras' phases increase by atProgress (nothing sorts them).

namespace content {

// Registers the checks with engine::Assets (for CheckRegistered).
void RegisterEffectsDataChecks();

}  // namespace content
