#!/usr/bin/env python3
"""Writes assembly.stp: a gearbox assembly of four block-shaped parts, each a full boundary
representation (vertices, edges, faces), placed in the assembly by transformations, with the
product structure at the end of the file so that references run both ways across it."""
import sys

records = {}          # id -> text
order = []            # the order the records are written in
next_id = [1]


def new(text):
    i = next_id[0]
    next_id[0] += 1
    records[i] = text
    return i


def fmt(v):
    s = repr(float(v))
    return s[:-1] if s.endswith('.0') else s


def point(x, y, z):
    return new("CARTESIAN_POINT('',(%s,%s,%s))" % (fmt(x), fmt(y), fmt(z)))


def direction(x, y, z):
    return new("DIRECTION('',(%s,%s,%s))" % (fmt(x), fmt(y), fmt(z)))


def placement(o, z, x):
    return new("AXIS2_PLACEMENT_3D('',#%d,#%d,#%d)" % (o, z, x))


def box(name, dx, dy, dz, context):
    """A closed shell of six planar faces; returns the shape representation's id."""
    corners = [(x, y, z) for z in (0, dz) for y in (0, dy) for x in (0, dx)]
    pts = [point(*c) for c in corners]
    vtx = [new("VERTEX_POINT('',#%d)" % p) for p in pts]
    dirs = {'x': direction(1, 0, 0), 'y': direction(0, 1, 0), 'z': direction(0, 0, 1)}
    edges = {}

    def edge(a, b):
        key = (min(a, b), max(a, b))
        if key not in edges:
            lo, hi = key
            axis = 'x' if corners[lo][0] != corners[hi][0] else 'y' if corners[lo][1] != corners[hi][1] else 'z'
            length = abs(sum(corners[hi][k] - corners[lo][k] for k in range(3)))
            vec = new("VECTOR('',#%d,%s)" % (dirs[axis], fmt(length)))
            line = new("LINE('',#%d,#%d)" % (pts[lo], vec))
            edges[key] = new("EDGE_CURVE('',#%d,#%d,#%d,.T.)" % (vtx[lo], vtx[hi], line))
        return edges[key], a < b

    faces = [((0, 1, 3, 2), (0, 0, 0), (0, 0, -1)), ((4, 5, 7, 6), (0, 0, dz), (0, 0, 1)),
             ((0, 1, 5, 4), (0, 0, 0), (0, -1, 0)), ((2, 3, 7, 6), (0, dy, 0), (0, 1, 0)),
             ((0, 2, 6, 4), (0, 0, 0), (-1, 0, 0)), ((1, 3, 7, 5), (dx, 0, 0), (1, 0, 0))]
    face_ids = []
    for loop, origin, normal in faces:
        oriented = []
        for k in range(4):
            e, forward = edge(loop[k], loop[(k + 1) % 4])
            oriented.append(new("ORIENTED_EDGE('',*,*,#%d,%s)" % (e, '.T.' if forward else '.F.')))
        el = new("EDGE_LOOP('',(%s))" % ','.join('#%d' % o for o in oriented))
        bound = new("FACE_OUTER_BOUND('',#%d,.T.)" % el)
        ref = direction(1, 0, 0) if normal[0] == 0 else direction(0, 1, 0)
        plane = new("PLANE('',#%d)" % placement(point(*origin), direction(*normal), ref))
        face_ids.append(new("ADVANCED_FACE('',(#%d),#%d,.T.)" % (bound, plane)))
    shell = new("CLOSED_SHELL('',(%s))" % ','.join('#%d' % f for f in face_ids))
    solid = new("MANIFOLD_SOLID_BREP('%s',#%d)" % (name, shell))
    origin = placement(point(0, 0, 0), direction(0, 0, 1), direction(1, 0, 0))
    return new("ADVANCED_BREP_SHAPE_REPRESENTATION('%s',(#%d,#%d),#%d)" % (name, origin, solid, context)), origin


def main(path):
    # The context and its units are referenced from everywhere but written last.
    context = 10000
    app = new("APPLICATION_CONTEXT('automotive design')")
    new("APPLICATION_PROTOCOL_DEFINITION('international standard','automotive_design',2000,#%d)" % app)
    pctx = new("PRODUCT_CONTEXT('',#%d,'mechanical')" % app)
    dctx = new("PRODUCT_DEFINITION_CONTEXT('part definition',#%d,'design')" % app)

    def product(code, name):
        prod = new("PRODUCT('%s','%s','',(#%d))" % (code, name, pctx))
        form = new("PRODUCT_DEFINITION_FORMATION('A','',#%d)" % prod)
        pdef = new("PRODUCT_DEFINITION('design','',#%d,#%d)" % (form, dctx))
        pds = new("PRODUCT_DEFINITION_SHAPE('','',#%d)" % pdef)
        return pdef, pds

    parts = [('HSG-100', 'Housing', 120, 80, 60), ('SHF-210', 'Input shaft', 150, 20, 20),
             ('GR-330', 'Gear wheel', 70, 70, 15), ('CVR-120', 'Cover', 120, 80, 5)]
    geometry = []
    for code, name, dx, dy, dz in parts:
        rep, origin = box(name, dx, dy, dz, context)
        geometry.append((code, name, rep, origin))
    top_def, top_pds = product('GBX-001', 'Gearbox')
    top_rep_origin = placement(point(0, 0, 0), direction(0, 0, 1), direction(1, 0, 0))
    usages = []
    placements = [(0, 0, 0), (-15, 40, 30), (40, 40, 30), (0, 0, 60)]
    for (code, name, rep, origin), at in zip(geometry, placements):
        pdef, pds = product(code, name)
        new("SHAPE_DEFINITION_REPRESENTATION(#%d,#%d)" % (pds, rep))
        nauo = new("NEXT_ASSEMBLY_USAGE_OCCURRENCE('%s','%s','',#%d,#%d,$)" % (code, name, top_def, pdef))
        target = placement(point(*at), direction(0, 0, 1), direction(1, 0, 0))
        idt = new("ITEM_DEFINED_TRANSFORMATION('','',#%d,#%d)" % (origin, target))
        rel = new("(REPRESENTATION_RELATIONSHIP('','',#%d,#TOP)REPRESENTATION_RELATIONSHIP_WITH_TRANSFORMATION(#%d)SHAPE_REPRESENTATION_RELATIONSHIP())" % (rep, idt))
        ushape = new("PRODUCT_DEFINITION_SHAPE('','',#%d)" % nauo)
        usages.append(new("CONTEXT_DEPENDENT_SHAPE_REPRESENTATION(#%d,#%d)" % (rel, ushape)))
        new("PRODUCT_RELATED_PRODUCT_CATEGORY('part','',(#%d))" % pdef)
    top_rep = new("SHAPE_REPRESENTATION('Gearbox',(#%d),#%d)" % (top_rep_origin, context))
    new("SHAPE_DEFINITION_REPRESENTATION(#%d,#%d)" % (top_pds, top_rep))
    for i, text in records.items():
        records[i] = text.replace('#TOP', '#%d' % top_rep)
    mm = 10001
    rad = 10002
    sr = 10003
    unc = 10004
    records[mm] = "(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.))"
    records[rad] = "(NAMED_UNIT(*)PLANE_ANGLE_UNIT()SI_UNIT($,.RADIAN.))"
    records[sr] = "(NAMED_UNIT(*)SI_UNIT($,.STERADIAN.)SOLID_ANGLE_UNIT())"
    records[unc] = "UNCERTAINTY_MEASURE_WITH_UNIT(LENGTH_MEASURE(1.E-05),#%d,'distance_accuracy_value','confusion accuracy')" % mm
    records[context] = ("(GEOMETRIC_REPRESENTATION_CONTEXT(3)GLOBAL_UNCERTAINTY_ASSIGNED_CONTEXT((#%d))"
                        "GLOBAL_UNIT_ASSIGNED_CONTEXT((#%d,#%d,#%d))REPRESENTATION_CONTEXT('Context #1','3D Context with UNIT and UNCERTAINTY'))" % (unc, mm, rad, sr))
    # The product structure first, the geometry after it, the context last.
    ids = sorted(records)
    structure = [i for i in ids if not records[i].startswith(('CARTESIAN', 'DIRECTION', 'VERTEX', 'VECTOR', 'LINE', 'EDGE', 'ORIENTED', 'FACE', 'PLANE', 'ADVANCED_FACE', 'CLOSED', 'MANIFOLD', 'AXIS2')) and i < context]
    geometry_ids = [i for i in ids if i not in structure and i < context]
    tail = [i for i in ids if i >= context]
    with open(path, 'w', newline='\n') as out:
        out.write("ISO-10303-21;\nHEADER;\n")
        out.write("FILE_DESCRIPTION(('Gearbox assembly: housing, input shaft, gear wheel, cover'),'2;1');\n")
        out.write("FILE_NAME('gearbox.stp','2026-11-20T08:30:00',('R. Okafor','J. Brandt'),('Morlane Engineering'),\n  'TOVR example writer 1.0','make-assembly.py','approved');\n")
        out.write("FILE_SCHEMA(('AUTOMOTIVE_DESIGN { 1 0 10303 214 3 1 1 }'));\nENDSEC;\nDATA;\n")
        for i in structure + geometry_ids + tail:
            out.write("#%d=%s;\n" % (i, records[i]))
        out.write("ENDSEC;\nEND-ISO-10303-21;\n")


main(sys.argv[1] if len(sys.argv) > 1 else 'assembly.stp')
