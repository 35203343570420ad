#pragma once

// A Python script for Debian's /usr/bin/python3 with ezdxf, an outside DXF reader: for each pair
// of arguments it reads the DXF file, prints its audit's errors and fixes ("audit 0 0" for a sound
// file), and writes its 3DFACEs and the faces of its polyface meshes as an ASCII STL for admesh.
inline constexpr const char* kDxfFacesToStl = R"(import sys, ezdxf
def facet(out, points):
    out.write('facet normal 0 0 0\nouter loop\n')
    for p in points:
        out.write('vertex %r %r %r\n' % (p[0], p[1], p[2]))
    out.write('endloop\nendfacet\n')
for dxf, stl in zip(sys.argv[1::2], sys.argv[2::2]):
    doc = ezdxf.readfile(dxf)
    auditor = doc.audit()
    print('audit', len(auditor.errors), len(auditor.fixes))
    with open(stl, 'w') as out:
        out.write('solid faces\n')
        for e in doc.modelspace():
            if e.dxftype() == '3DFACE':
                facet(out, (e.dxf.vtx0, e.dxf.vtx1, e.dxf.vtx2))
                if e.dxf.vtx3 != e.dxf.vtx2:
                    facet(out, (e.dxf.vtx0, e.dxf.vtx2, e.dxf.vtx3))
            elif e.dxftype() == 'POLYLINE' and e.is_poly_face_mesh:
                for face in e.faces():
                    facet(out, [v.dxf.location for v in face[:-1]])
        out.write('endsolid faces\n')
)";
