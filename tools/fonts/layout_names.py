"""Names that the layout tables refer to."""


def feature_name_ids(font, tags):
    """The name IDs of the user-interface names of the given features (such as a stylistic
    set's "Open digits"), which the subsetter would otherwise drop."""
    ids = set()
    gsub = font["GSUB"].table if "GSUB" in font else None
    for record in gsub.FeatureList.FeatureRecord if gsub else []:
        params = record.Feature.FeatureParams
        if record.FeatureTag in tags and params is not None and hasattr(params, "UINameID"):
            ids.add(params.UINameID)
    return sorted(ids)
