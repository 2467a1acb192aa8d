"""Scene dressing: the wind the vegetation shaders read, the cloud layers, grass, and the
materials that make trees and grass sway and clouds translucent."""

from .jsonbuild import comp, obj, r3


# The renderer picks a look from the shader's name: trees and grass sway, clouds are layers.
MATERIALS = {
    "Foliage": "Dressing/Vegetation Foliage",
    "Grass": "Dressing/Vegetation Grass",
    "Clouds": "Dressing/Clouds",
}

# The wind of every level: trunks bend gently, gusts roll through, leaves shiver.
WIND = {"baseWindPower": 3, "baseWindSpeed": 1, "burstsPower": 0.5, "burstsSpeed": 5,
        "burstsScale": 10, "microPower": 0.1, "microSpeed": 1, "microFrequency": 3,
        "renderDistance": 30, "showWind": False}

# Cloud banks over the back of each level: centre, footprint. Thin stacks of flat discs read as
# soft clouds from the ground; the layers sit 0.3 m apart.
CLOUDS = [((-30, 17, 70), (34, 1, 12)), ((8, 20, 85), (42, 1, 14)), ((40, 16, 65), (28, 1, 10)),
          ((-6, 14, 55), (18, 1, 7))]
CLOUD_LAYERS = 12
CLOUD_THICKNESS = 7.2


def material_files():
    return {"materials/%s.json" % name: {"name": name, "shader": shader}
            for name, shader in MATERIALS.items()}


def dressing_templates():
    """The cloud layer's mesh, a flat disc sized by the volume's scale."""
    return {"templates/dressing/CloudLayer.json": obj("CloudLayer", [
        comp("MeshFilter", {"primitive": "Cylinder", "size": [1, 0.01, 1]})])}


def environment():
    """The level's wind and its cloud banks."""
    clouds = [obj("Clouds%d" % i, [comp("CloudsVolume", {
        "volumeSamples": CLOUD_LAYERS, "volumeSize": CLOUD_THICKNESS,
        "quadMesh": "@template:CloudLayer:MeshFilter", "cloudsMaterial": "Clouds"})],
        position=pos, scale=list(size)) for i, (pos, size) in enumerate(CLOUDS)]
    return [obj("EnvironmentManager", [comp("EnvironmentManager", dict(WIND))]),
            obj("CloudsVolumes", children=clouds)]


def grass(spots):
    """Tufts of three blades at each spot, swaying with the wind."""
    tufts = []
    for i, (x, z) in enumerate(spots):
        blades = [obj("Blade%d" % b, [
            comp("MeshFilter", {"primitive": "Cone", "size": [0.12, 0.5 + 0.1 * b, 0.12]}),
            comp("MeshRenderer", {"color": "#4FA84A", "sharedMaterial": "Grass"})],
            position=(r3(0.12 * (b - 1)), 0.25 + 0.05 * b, r3(0.05 * (b % 2))),
            rotation=(0, 0, 12 * (b - 1))) for b in range(3)]
        tufts.append(obj("Tuft%d" % i, children=blades, position=(x, 0, z)))
    return obj("Grass", children=tufts)


def grass_spots():
    # Along the back of the lane and between the trees, clear of the fight.
    spots = []
    for i in range(36):
        x = -18 + i * 1.05
        z = 3.2 + (i * 7 % 5) * 0.9
        spots.append((r3(x), r3(z)))
    return spots


def mark_editor_aids(tree):
    """The editor's outline on the first capsule collider of a tree; inert in the game."""
    stack = [tree]
    while stack:
        node = stack.pop(0)
        kinds = [c["type"] for c in node.get("components", [])]
        if "CapsuleCollider" in kinds:
            node["components"].append(comp("CapsuleRenderer"))
            return tree
        stack.extend(node.get("children", []))
    return tree
