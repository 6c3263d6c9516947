// The numbers of software-GL display lists that meshes gave back. The GL
// cannot release a list, so a mesh that goes (or needs fewer lists) leaves
// its numbers here for the next mesh that needs one: rebuilding or
// reloading objects never makes the GL's list table grow.
//
// Setting the GL up again empties its list table; the pool notices by the
// table's size (only meshes make lists, through this pool) and forgets the
// numbers given back before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Keeps the first count numbers of lists and gives the rest back. It never
// allocates, so a mesh's destructor can give its lists back while memory
// has run out: room for every number is made before the GL makes lists,
// so only a number given back after the GL was set up anew can find none;
// it is dropped.
void GiveBackDisplayLists(std::vector<int32_t>& lists, size_t count) noexcept;
// Appends given-back numbers to lists until it holds count or none is
// left; tableSize is the number of lists the GL has now.
void TakeBackDisplayLists(std::vector<int32_t>& lists, size_t count, size_t tableSize);
// Makes room for every number of a list table of tableSize lists, before
// the GL makes lists up to that size.
void ReserveDisplayListRoom(size_t tableSize);
// Tells the pool the size of the GL's list table after lists were made.
void NoteDisplayListTable(size_t tableSize);
