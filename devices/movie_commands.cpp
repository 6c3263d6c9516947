/*
 * Each movie command only prints that movies need Win32; MOVIESTOP also returns 0.
 */
#include "devices/movie_commands.h"

#include <cstdio>

namespace {

void ReportNoMovies() { std::puts("PLAYMOVIE + LOOPMOVIE only on Win32"); }

}  // namespace

void PLAYMOVIE(const BasicString&) { ReportNoMovies(); }

void LOOPMOVIE(const BasicString&) { ReportNoMovies(); }

double MOVIESTOP() {
  ReportNoMovies();
  return 0.0;
}
