#pragma once
// Large deterministic files of the other formats for the bench tool, each written as the
// format's common writers write it. Counts are vertices and faces (cells for StarCD) as our
// reader should find them.
#include "off_generator.h"

#include <string>

// The surface as ASCII PLY ("vertex_indices", as most writers name the list).
GeneratedCounts writePlySurface(const std::string& path, long long triangles);
// The surface as OBJ; with references "v/vt/vn" and their vt and vn records when asked.
GeneratedCounts writeObjSurface(const std::string& path, long long triangles, bool fullReferences);
// The surface's triangles as STL facets, with their normals; unmerged, so 3 vertices a facet.
GeneratedCounts writeTextStlSurface(const std::string& path, long long triangles);
GeneratedCounts writeBinaryStlSurface(const std::string& path, long long triangles);
// A block of about `hexahedra` hexahedra as a StarCD pair; path names the .vrt file.
GeneratedCounts writeStarCdBlock(const std::string& path, long long hexahedra);
// The surface as an Amira binary surface of four patches.
GeneratedCounts writeAmiraSurface(const std::string& path, long long triangles);
